#version 330 core
// Depth pass: the scene as one projector sees it.

layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_color;  // part of the vertex layout, not read
layout(location = 2) in vec3 a_normal; // part of the vertex layout, not read

uniform mat4 model_matrix;
uniform mat4 projectorSpaceMatrix;

void main()
{
    gl_Position = projectorSpaceMatrix * model_matrix * vec4(a_position, 1.0);
}
