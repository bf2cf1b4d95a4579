#version 330 core
// Depth pass: only the window depth is kept; there is no colour target.
// Writing gl_FragDepth would turn off the early depth test.

void main()
{
}
