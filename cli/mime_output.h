#pragma once
// sorafumi-decode --mime: the whole message rendered (mime/), written to
// standard output or to -o OUT, which is replaced only once the whole text
// has been written.

struct CliOptions;

int renderMimeOutput(const CliOptions& options);
