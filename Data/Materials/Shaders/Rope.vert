// A rope quad placed by its world matrix; the texture coordinates are scaled so that the
// braid repeats along the rope's length.
uniform mat4 uProjView;
uniform mat4 uWorld;
uniform vec2 uUVScale;

attribute vec4 aPosition;
attribute vec2 aTexCoord;

varying vec2 vTexCoord;

void main()
{
    vTexCoord = aTexCoord * uUVScale;
    gl_Position = uProjView * (uWorld * aPosition);
}
