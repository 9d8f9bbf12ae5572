// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "cli/mime_loader.h"

#include "decoder/simd/simd_level.h"

#include <dlfcn.h>
#include <mutex>
#include <unistd.h>

namespace {

constexpr const char* kModuleBelowProgram = "/" SORAFUMI_MIME_MODULE_BELOW_PROGRAM "/sorafumi-mime.so";

std::string programFolder()
{
    std::string path(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    // readlink adds no terminator and cuts a long path without an error, so a completely filled
    // buffer counts as a failure and the current folder is used.
    if (n <= 0 || static_cast<std::size_t>(n) >= path.size())
        return ".";
    path.resize(static_cast<std::size_t>(n));
    const auto slash = path.rfind('/');
    // A program directly in the root gives an empty folder; the slash that opens
    // kModuleBelowProgram still makes the path absolute.
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

struct Loaded {
    const SorafumiMimeModule* module = nullptr;
    std::string error;
};

Loaded load()
{
    Loaded loaded;
    const std::string path = programFolder() + kModuleBelowProgram;
    // RTLD_NOW makes an unresolved function fail here, with a reason, instead of at its first call
    // in mid-decoding.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        loaded.error = ::dlerror();
        return loaded;
    }
    using Entry = const SorafumiMimeModule* (*)();
    const auto entry = reinterpret_cast<Entry>(::dlsym(handle, kSorafumiMimeModuleSymbol));
    const SorafumiMimeModule* module = entry ? entry() : nullptr;
    // The version is compared before any function of the table is called, since another version
    // may lay the table out differently.
    if (!module || module->version != kSorafumiMimeModuleVersion) {
        loaded.error = path + ": not the module of this sorafumi-decode";
        return loaded;
    }
    module->useSimdLevel(static_cast<int>(simdLevel()));
    loaded.module = module;  // kept loaded until the program ends
    return loaded;
}

}  // namespace

const SorafumiMimeModule* mimeModule(std::string& error)
{
    static std::once_flag once;
    static Loaded loaded;
    // A failure is kept as well: later calls report the same reason without trying again.
    std::call_once(once, [] { loaded = load(); });
    if (!loaded.module)
        error = loaded.error;
    return loaded.module;
}
