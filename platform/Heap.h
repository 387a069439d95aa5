#pragma once
// The allocator's settings for the editor's and the player's processes.

// Keeps freed heap pages in the process instead of handing them back to the system, so the
// next project, map or picture opened reuses memory already touched: first touches of fresh
// pages are slow on these machines.
void KeepHeapPages();
