// Glyph quads sent one vertex at a time, in the text's local space.
uniform mat4 uProjView;
uniform mat4 uWorld;

varying vec2 vTexCoord;

void main()
{
    vTexCoord = gl_MultiTexCoord0.xy;
    gl_Position = uProjView * (uWorld * gl_Vertex);
}
