// A distant sprite's quad placed by its world matrix; the texture coordinates go through
// the sprite sheet's UV transform, and the quad's own height (0 at its bottom edge, 1 at
// its top) goes on for the haze.
uniform mat4 uProjView;
uniform mat4 uWorld;
uniform mat3 uUVTransform;

attribute vec4 aPosition;
attribute vec2 aTexCoord;

varying vec2 vTexCoord;
varying float vHeight;

void main()
{
    vTexCoord = (uUVTransform * vec3(aTexCoord, 1.0)).xy;
    vHeight = aTexCoord.y;
    gl_Position = uProjView * (uWorld * aPosition);
}
