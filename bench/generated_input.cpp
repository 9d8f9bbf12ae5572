// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "bench/generated_input.h"

#include "bench/ascii_words.h"
#include "bench/mail_text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

namespace {

// Turns a recipe into exactly the requested number of bytes. generate collects whole records into
// chunks and hands them to a sink; writeGeneratedInput passes a sink that writes to a file,
// generatedInput one that appends to a string. Both therefore get the same bytes for the same
// recipe, and a sink that returns false stops the generation.
constexpr std::size_t kChunk = 1 << 20;

using ChunkSink = std::function<bool(const std::string&)>;

// Produces the file a chunk of about 1 MiB at a time. A record that would
// run past the size is left out and ASCII padding takes its place.
bool generate(const InputRecipe& recipe, const ChunkSink& sink)
{
    MailText mail(recipe.seed, recipe.softBreaksInSegments);
    FormText form(recipe.seed, recipe.formCode);
    SeededRandom paddingWords(recipe.seed ^ 0x5A5A5A5AULL);
    const char blank = recipe.kind == InputKind::Form ? '+' : ' ';

    std::string chunk, record;
    std::uint64_t remaining = recipe.size;
    while (remaining > 0) {
        record.clear();
        if (recipe.kind == InputKind::Mail)
            mail.appendMessage(record);
        else
            form.appendSubmission(record);
        // A record that fits exactly is kept. The padding fills all that remains, so the
        // subtraction below reaches 0 and cannot wrap around.
        if (record.size() > remaining) {
            record.clear();
            appendAsciiPadding(record, static_cast<std::size_t>(remaining), blank, paddingWords);
        }
        chunk += record;
        remaining -= record.size();
        // The second condition hands over the last, partly filled chunk. For size 0 the loop never
        // runs and the sink is not called, which leaves an empty file.
        if (chunk.size() >= kChunk || remaining == 0) {
            if (!sink(chunk))
                return false;
            chunk.clear();
        }
    }
    return true;
}

}  // namespace

bool writeGeneratedInput(const std::string& path, const InputRecipe& recipe, std::string& error)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    const bool written = generate(recipe, [&](const std::string& chunk) {
        return std::fwrite(chunk.data(), 1, chunk.size(), file.get()) == chunk.size();
    });
    // Buffered bytes may fail to reach the disk only at the close, so its result counts too.
    // release() keeps the smart pointer from closing the file a second time; after a failed write
    // the pointer still owns the file and closes it on return.
    if (!written || std::fclose(file.release()) != 0) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

std::string generatedInput(const InputRecipe& recipe)
{
    std::string all;
    all.reserve(static_cast<std::size_t>(recipe.size));
    generate(recipe, [&](const std::string& chunk) {
        all += chunk;
        return true;
    });
    return all;
}
