// A sprite's quad placed by its world matrix; the texture coordinates go through the
// sprite sheet's UV transform.
uniform mat4 uProjView;
uniform mat4 uWorld;
uniform mat3 uUVTransform;

attribute vec4 aPosition;
attribute vec2 aTexCoord;

varying vec2 vTexCoord;

void main()
{
    vTexCoord = (uUVTransform * vec3(aTexCoord, 1.0)).xy;
    gl_Position = uProjView * (uWorld * aPosition);
}
