// A sprite's quad placed by its world matrix, handing its world position to the glow.
uniform mat4 uProjView;
uniform mat4 uWorld;
uniform mat3 uUVTransform;

attribute vec4 aPosition;
attribute vec2 aTexCoord;

varying vec2 vTexCoord;
varying vec2 vWorldPos;

void main()
{
    vTexCoord = (uUVTransform * vec3(aTexCoord, 1.0)).xy;
    vec4 world = uWorld * aPosition;
    vWorldPos = world.xy;
    gl_Position = uProjView * world;
}
