#version 330 core
// Depth pass: only the window depth is kept; there is no colour target.

void main()
{
    gl_FragDepth = gl_FragCoord.z;
}
