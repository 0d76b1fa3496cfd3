#pragma once

// Large samples mean millions of small cell texts. Faulting their memory in page by page is
// what costs most on some machines, so at start-up the heap reserves a region that is
// backed by huge pages when touched and is kept rather than returned after each command.
// Costs no memory until used. Call once, before the windows are created.
void prepareHeapForLargeSamples();
