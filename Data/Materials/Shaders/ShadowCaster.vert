// A shadow-caster mesh (positions with w) placed by its world matrix.
uniform mat4 uProjView;
uniform mat4 uWorld;

attribute vec4 aPosition;

void main()
{
    gl_Position = uProjView * (uWorld * aPosition);
}
