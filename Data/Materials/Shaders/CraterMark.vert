// A crater mark quad of a revealed island cell, relative to its area (the world matrix
// places it).
uniform mat4 uProjView;
uniform mat4 uWorld;

attribute vec4 aPosition;
attribute vec2 aTexCoord;

varying vec2 vTexCoord;

void main()
{
    vTexCoord = aTexCoord;
    gl_Position = uProjView * (uWorld * aPosition);
}
