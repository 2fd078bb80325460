#pragma once
// Putting a picture on the system clipboard.
namespace caryo {

class TBitmap32;

// A copy of the bitmap as an ordinary picture; does nothing without a GUI application.
void CopieBitmap32(const TBitmap32 &LeBitmap);

} // namespace caryo
