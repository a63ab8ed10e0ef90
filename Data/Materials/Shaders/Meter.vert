// A meter's quad placed by its world matrix.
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
