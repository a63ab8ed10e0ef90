uniform mat4 uProjView;
uniform mat4 uWorld;
attribute vec3 aPosition;
attribute vec2 aTexCoord;
varying vec2 vTexCoord;
void main()
{
    vTexCoord = aTexCoord;
    gl_Position = uProjView * (uWorld * vec4(aPosition, 1.0));
}
