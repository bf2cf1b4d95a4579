#version 330 core
// Scene pass: positions to clip space, world position and normal for the
// fragment stage's lighting and projector tests.

layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_color;
layout(location = 2) in vec3 a_normal;
layout(location = 3) in vec2 a_texcoord;

uniform mat4 mvp_matrix;
uniform mat4 model_matrix;
uniform mat4 model_matrix2; // rotation and scale only: the normal keeps w = 1
uniform float alpha;

out vec4 vWorldPos;
out vec4 vNormal;
out vec4 vColor;
out vec2 vTexCoord;

void main()
{
    gl_Position = mvp_matrix * vec4(a_position, 1.0);
    vWorldPos = model_matrix * vec4(a_position, 1.0);
    vNormal = model_matrix2 * vec4(a_normal, 1.0);
    vColor = vec4(a_color, alpha);
    vTexCoord = a_texcoord;
}
