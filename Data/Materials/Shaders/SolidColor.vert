// Untextured world geometry in one colour.
uniform mat4 uProjView;
uniform mat4 uWorld;

attribute vec4 aPosition;

void main()
{
    gl_Position = uProjView * (uWorld * aPosition);
}
