#pragma once

namespace Dromb10 {
// The entry routine: sets up the application object, creates the three windows and runs the
// event loop until the main window closes. Always returns 0.
int WinMain();
} // namespace Dromb10
