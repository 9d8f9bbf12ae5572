#pragma once
// Kesumi's one run: the confirmation box; on OK, DeleteSettings and the box
// that reports its outcome. Cancel (or a closed box) ends at once.

void RunKesumi();
