// Lines and trails. Texture coordinates scroll by _ScrollSpeed (texture widths a second, along the line)
// with the global _Time, on top of _MainTex_ST. Without TEXTURED the ribbon's edges fade over _EdgeSoftness
// of its width. Output is premultiplied.
@keywords TEXTURED
@default _Color 1 1 1 1
@default _ScrollSpeed 0
@default _EdgeSoftness 0.35
precision highp float;
uniform vec4 _Color;
uniform vec4 _MainTex_ST;
uniform float _ScrollSpeed;
uniform float _Time;

@vertex
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec2 vUv;
out float vAcross;

void main() {
    vColor = aColor * _Color;
    vUv = aUv * _MainTex_ST.xy + _MainTex_ST.zw + vec2(_ScrollSpeed * _Time, 0.0);
    vAcross = aUv.y;
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}

@fragment
uniform float _EdgeSoftness;
#ifdef TEXTURED
uniform sampler2D _MainTex;
#endif
in vec4 vColor;
in vec2 vUv;
in float vAcross;
out vec4 oColor;

void main() {
    vec4 colour = vColor;
#ifdef TEXTURED
    colour *= texture(_MainTex, vUv);
#else
    float edge = min(vAcross, 1.0 - vAcross) * 2.0;
    colour.a *= smoothstep(0.0, max(_EdgeSoftness, 0.001), edge);
#endif
    oColor = vec4(colour.rgb * colour.a, colour.a);
}
