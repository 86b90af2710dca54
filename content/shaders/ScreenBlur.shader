// One step of the UI glow's blur chain, down or up in size: four diagonal taps, each a bilinear average
// of four texels, _BloomStr source texels away. Run over a chain of small targets it spreads a bright
// pixel into a wide, soft halo for little work (a fifth tap at the centre would cost a fifth more on a
// software renderer and barely show).
@default _BloomStr 1
precision highp float;

@vertex
out vec2 vUv;

void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}

@fragment
uniform sampler2D _MainTex;
uniform float _BloomStr;
in vec2 vUv;
out vec4 oColor;

void main() {
    vec2 d = _BloomStr / vec2(textureSize(_MainTex, 0));
    vec3 sum = texture(_MainTex, vUv + vec2(-d.x, -d.y)).rgb;
    sum += texture(_MainTex, vUv + vec2(d.x, -d.y)).rgb;
    sum += texture(_MainTex, vUv + vec2(-d.x, d.y)).rgb;
    sum += texture(_MainTex, vUv + vec2(d.x, d.y)).rgb;
    oColor = vec4(sum * 0.25, 1.0);
}
