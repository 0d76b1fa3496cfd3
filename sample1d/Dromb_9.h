#pragma once

namespace Dromb9 {
// The entry routine: sets up the application object, creates the four windows and runs the
// event loop until the main window closes. Always returns 0.
int WinMain();
} // namespace Dromb9
