// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// A writer killed at any moment leaves a store that opens in good order and
// holds, for each value, either its old or its new content.

#include "platform/registry_store.h"
#include "platform/registry_value.h"
#include "support/temporary_config_home.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <csignal>
#include <random>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace platform;

namespace {

const std::string kKey = "Software\\Kumoden\\Sorafumi\\Option";

// Long enough to need overflow pages, so that a torn write would show.
std::string textFor(std::int32_t n)
{
    std::string text;
    while (text.size() < 6000)
        text += std::to_string(n) + ';';
    return text;
}

// Writes "Counter" = n, then "Text" for n, n = 1, 2, ...; every tenth round
// deletes the whole Sorafumi key first. Each write uses its own store, as
// the settings component does. After the first round it says so on
// `started`. Never returns.
[[noreturn]] void writeForever(std::int32_t start, int started)
{
    for (std::int32_t n = start;; ++n) {
        if (n == start + 1) {
            const char ready = 1;
            [[maybe_unused]] const ssize_t ignored = ::write(started, &ready, 1);
        }
        try {
            RegistryStore store;
            if (n % 10 == 0) {
                store.createKey(HKEY_CURRENT_USER, "Software\\Kumoden\\Sorafumi");
                store.deleteKeyTree(HKEY_CURRENT_USER, "Software\\Kumoden\\Sorafumi");
            }
            store.createKey(HKEY_CURRENT_USER, kKey);
            store.writeValue(HKEY_CURRENT_USER, kKey, "Counter", dwordValue(n));
            store.writeValue(HKEY_CURRENT_USER, kKey, "Text", textValue(textFor(n)));
        } catch (const RegistryError& error) {
            std::fprintf(stderr, "writer: %s\n", error.what());
            ::_exit(3);
        }
    }
}

TEST(RegistryCrashTest, AWriterKilledAtAnyMomentLeavesOldOrNewValues)
{
    TemporaryConfigHome home;
    std::mt19937 random(20240611);
    std::int32_t counter = 0;  // the last counter seen
    int roundsWithData = 0;

    for (int round = 0; round < 60; ++round) {
        int started[2];
        ASSERT_EQ(::pipe(started), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            writeForever(counter + 1, started[1]);
        // The kill comes at a random moment once the writer is under way,
        // however slowly a busy machine lets it start.
        pollfd ready{started[0], POLLIN, 0};
        ::poll(&ready, 1, 20000);
        ::close(started[0]);
        ::close(started[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 25000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;

        RegistryStore store;
        if (!store.keyExists(HKEY_CURRENT_USER, kKey))
            continue;  // killed between deleting and creating the key
        const std::optional<RegistryValue> counterValue = store.readValue(HKEY_CURRENT_USER, kKey, "Counter");
        const std::optional<RegistryValue> text = store.readValue(HKEY_CURRENT_USER, kKey, "Text");
        if (!counterValue)
            continue;
        ASSERT_TRUE(dwordOf(*counterValue).has_value());
        EXPECT_GE(*dwordOf(*counterValue), counter) << "round " << round << ": a committed counter was lost";
        counter = *dwordOf(*counterValue);
        ++roundsWithData;
        if (text) {
            // Whole, and not newer than the counter, which is written before it.
            const std::int32_t written = std::stoi(text->data.substr(0, text->data.find(';')));
            EXPECT_EQ(*text, textValue(textFor(written))) << "round " << round << ": torn text";
            EXPECT_LE(written, counter) << "round " << round;
        }
    }
    EXPECT_GT(roundsWithData, 10) << "the writer hardly ever got to write";
}

}  // namespace
