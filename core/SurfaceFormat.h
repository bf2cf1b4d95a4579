#pragma once

// The OpenGL every window of the program asks for: a 3.3 core context with
// depth and stencil, shared between the views. Call before QApplication.
void setViewSurfaceFormat(int samples = 0);
