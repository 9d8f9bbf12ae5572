// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// Sorafumi writing its settings in one process while Kesumi deletes them in
// another: both wait for the store's lock instead of failing, and the store
// stays in good order.

#include "platform/registry_store.h"
#include "platform/registry_value.h"
#include "remover/delete_settings.h"
#include "support/temporary_config_home.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

namespace {

// Writes the settings of a closing main window, one value per store, again
// and again; returns the number of failures other than "the key was deleted
// between opening and writing", which the registry reports the same way.
int writeSettingsRepeatedly(int rounds)
{
    int failures = 0;
    const std::string option = "\\Software\\Kumoden\\Sorafumi\\Option";
    for (int round = 0; round < rounds; ++round) {
        for (int value = 0; value < 10; ++value) {
            try {
                RegistryStore store;
                store.createKey(HKEY_CURRENT_USER, option);
                store.writeValue(HKEY_CURRENT_USER, option, "Value " + std::to_string(value), dwordValue(round));
            } catch (const RegistryError& error) {
                if (error.failure() != RegistryFailure::keyNotFound) {
                    std::fprintf(stderr, "writer: %s\n", error.what());
                    ++failures;
                }
            }
        }
    }
    return failures;
}

int deleteSettingsRepeatedly(int rounds)
{
    int failures = 0;
    for (int round = 0; round < rounds; ++round)
        failures += DeleteSettings() ? 0 : 1;
    return failures;
}

pid_t runInChild(int (*work)(int), int rounds)
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(std::min(work(rounds), 100));
    return child;
}

int exitCodeOf(pid_t child)
{
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

TEST(ConcurrentRemovalTest, WritesAndTheDeletionInTwoProcessesBothComplete)
{
    TemporaryConfigHome home;
    RegistryStore().createKey(HKEY_CURRENT_USER, "Software\\Kumoden");  // both find the file made

    const pid_t writer = runInChild(writeSettingsRepeatedly, 30);
    const pid_t remover = runInChild(deleteSettingsRepeatedly, 60);
    EXPECT_EQ(exitCodeOf(writer), 0) << "failed writes";
    EXPECT_EQ(exitCodeOf(remover), 0) << "failed deletions";

    EXPECT_TRUE(DeleteSettings());
    RegistryStore store;
    EXPECT_TRUE(store.keyExists(HKEY_CURRENT_USER, "Software\\Kumoden"));
    EXPECT_FALSE(store.keyExists(HKEY_CURRENT_USER, "Software\\Kumoden\\Sorafumi"));
}

}  // namespace
