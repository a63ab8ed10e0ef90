// The unit quad turned by the particle's angle, scaled and moved to its position.
uniform mat4 uProjView;
uniform vec3 uPosition;
uniform vec3 uScale;
uniform float uAngle;

attribute vec4 aPosition;
attribute vec2 aTexCoord;

varying vec2 vTexCoord;

void main()
{
    float c = cos(uAngle);
    float s = sin(uAngle);
    vec2 corner = vec2(c * aPosition.x - s * aPosition.y, s * aPosition.x + c * aPosition.y) * uScale.xy;
    vTexCoord = aTexCoord;
    gl_Position = uProjView * vec4(uPosition + vec3(corner, 0.0), 1.0);
}
