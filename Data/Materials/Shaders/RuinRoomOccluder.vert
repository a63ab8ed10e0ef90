// The cover quad placed by its world matrix; its texture coordinates run over the number
// of repeats in uMaxUVSize.
uniform mat4 uProjView;
uniform mat4 uWorld;
uniform vec2 uMaxUVSize;

attribute vec3 aPosition;
attribute vec2 aTexCoord;

varying vec2 vTexCoord;

void main()
{
    vTexCoord = aTexCoord * uMaxUVSize;
    gl_Position = uProjView * (uWorld * vec4(aPosition, 1.0));
}
