// Copies _MainTex over the whole target, tinted by _Color: the plain pass of screen effects.
@default _Color 1 1 1 1
precision highp float;

@vertex
out vec2 vUv;

void main() {
    // One triangle that covers the target.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}

@fragment
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 vUv;
out vec4 oColor;

void main() {
    oColor = texture(_MainTex, vUv) * _Color;
}
