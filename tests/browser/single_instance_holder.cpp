// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// Takes the single-instance lock of the title in argv[2] inside the folder
// argv[1], says "held" or "refused" on standard output, and then waits until
// it is killed (or its standard input closes).

#include "platform/single_instance.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 3)
        return 2;
    platform::SingleInstance instance(QString::fromLocal8Bit(argv[1]));
    const bool held = instance.tryAcquire(QString::fromLocal8Bit(argv[2]));
    std::puts(held ? "held" : "refused");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}
