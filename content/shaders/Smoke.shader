// The veil of smoke in a closed door: vertex colour times _TintColor, whose alpha the door fades, a little
// brighter towards the top so that the billows read as lit from above, and thinner at the edges of each
// puff so that it reads as smoke, not stone. _Opacity scales what the door's fade leaves (the inner veil
// is thinner than its alpha of 1 would make it). Premultiplied output.
@default _TintColor 1 1 1 1
@default _Opacity 1
precision highp float;
uniform vec4 _TintColor;
uniform float _Opacity;

@vertex
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec3 uCameraPosition;
out vec4 vColor;

void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(uNormalMatrix * aNormal);
    float lift = 0.92 + 0.12 * clamp(n.y, 0.0, 1.0);
    float facing = abs(dot(n, normalize(uCameraPosition - world.xyz)));
    float alpha = aColor.a * _TintColor.a * _Opacity * (0.35 + 0.65 * facing);
    vColor = vec4(min(aColor.rgb * _TintColor.rgb * lift, vec3(1.0)), alpha);
    gl_Position = uViewProjection * world;
}

@fragment
in vec4 vColor;
out vec4 oColor;

void main() {
    oColor = vec4(vColor.rgb * vColor.a, vColor.a);
}
