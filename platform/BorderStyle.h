#pragma once

// Borders of windows and controls. Controls take bsNone or bsSingle (a sunken frame);
// windows bsSizeable (the default), bsSingle (fixed size) or bsDialog.
enum TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog };
