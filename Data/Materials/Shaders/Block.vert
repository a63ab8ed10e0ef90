// A block quad of a grid's vertex batch: relative to its grid, moved by the batch's
// world matrix; its colour carries the damage, shade and highlight of the cell.
uniform mat4 uProjView;
uniform mat4 uWorld;

attribute vec4 aPosition;
attribute vec2 aTexCoord;
attribute vec4 aColor;

varying vec2 vTexCoord;
varying vec4 vColor;

void main()
{
    vTexCoord = aTexCoord;
    vColor = aColor;
    gl_Position = uProjView * (uWorld * aPosition);
}
