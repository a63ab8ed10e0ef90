// A quad spanning -1..1 in both axes, covering the view on the far plane: what the area
// draws afterwards passes the depth test over it wherever it lies in depth.
attribute vec3 aPosition;
attribute vec2 aTexCoord;

varying vec2 vTexCoord;

void main()
{
    vTexCoord = aTexCoord;
    gl_Position = vec4(aPosition.xy, 1.0, 1.0);
}
