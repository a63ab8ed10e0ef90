// Holes are batched in world coordinates; the gas amount rides in the vertex colour.
uniform mat4 uProjView;

attribute vec4 aPosition;
attribute vec2 aTexCoord;
attribute vec4 aColor;

varying vec2 vTexCoord;
varying float vGasAmount;

void main()
{
    vTexCoord = aTexCoord;
    vGasAmount = aColor.a;
    gl_Position = uProjView * aPosition;
}
