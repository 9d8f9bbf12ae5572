// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The mail-message side of sorafumi-decode (--mime and --mbox), built as a
// module of its own and loaded only when one of them is asked for: GMime,
// GLib and libxml2 take longer to load than a small file takes to decode.
// The interface is plain C, so that the program and the module need not
// share a C++ runtime.

#include <stddef.h>
#include <stdint.h>

extern "C" {

typedef void (*SorafumiWrite)(void* context, const char* data, size_t size);
typedef void (*SorafumiRange)(void* context, uint64_t begin, uint64_t end);
typedef void (*SorafumiOffset)(void* context, uint64_t offset);

// The form of the rendering: bits of `form` below (none: Shift JIS, CR LF).
enum { kSorafumiMimeUtf8 = 1, kSorafumiMimeLf = 2 };

struct SorafumiMimeModule {
    int version;  // kSorafumiMimeModuleVersion of the module's build
    // Renders the message in the file at `path`. 0, with the reason in
    // `error`, when the file cannot be opened or read.
    int (*renderFile)(const char* path, int form, SorafumiWrite write, void* context, char* error, size_t errorSize);
    // Renders a message held in memory.
    void (*renderBytes)(const char* data, size_t size, int form, SorafumiWrite write, void* context);
    // Calls `message` with the byte range of each message of the mbox file
    // open on `fd`, in order, and `unparsed` with the offset of the "From "
    // line of each that cannot be parsed (the next one is then read from
    // the next "From " line on); 0 when it holds no message in mbox form.
    int (*forEachMboxMessage)(int fd, SorafumiRange message, SorafumiOffset unparsed, void* context);
    // Runs the module's SIMD kernels at the program's level (a SimdLevel),
    // which the program's own choice has checked.
    void (*useSimdLevel)(int level);
};

// The one symbol the module exports. Its first call sets GMime up, keeping
// the program's handling of SIGPIPE as it was.
const SorafumiMimeModule* sorafumi_mime_module(void);
}

inline constexpr int kSorafumiMimeModuleVersion = 3;
inline constexpr const char* kSorafumiMimeModuleSymbol = "sorafumi_mime_module";
