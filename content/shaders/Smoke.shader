// The veil of smoke in a closed door: vertex colour times _TintColor, whose alpha the door fades, a little
// brighter towards the top so that the billows read as lit from above. Premultiplied output.
@default _TintColor 1 1 1 1
precision highp float;
uniform vec4 _TintColor;

@vertex
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec4 vColor;

void main() {
    vec3 n = normalize(uNormalMatrix * aNormal);
    float lift = 0.8 + 0.2 * clamp(n.y, 0.0, 1.0);
    vColor = vec4(aColor.rgb * _TintColor.rgb * lift, aColor.a * _TintColor.a);
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}

@fragment
in vec4 vColor;
out vec4 oColor;

void main() {
    oColor = vec4(vColor.rgb * vColor.a, vColor.a);
}
