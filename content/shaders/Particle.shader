// Particle billboards. Colour over life arrives as vertex colour. Without TEXTURED each quad is a soft round
// dot. Output is premultiplied: blend Additive for glows, Premultiplied for smoke and dust.
@keywords TEXTURED
@default _Color 1 1 1 1
precision highp float;
uniform vec4 _Color;
uniform vec4 _MainTex_ST;

@vertex
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec2 vUv;

void main() {
    vColor = aColor * _Color;
    vUv = aUv * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}

@fragment
#ifdef TEXTURED
uniform sampler2D _MainTex;
#endif
in vec4 vColor;
in vec2 vUv;
out vec4 oColor;

void main() {
    vec4 colour = vColor;
#ifdef TEXTURED
    colour *= texture(_MainTex, vUv);
#else
    float d = length(vUv * 2.0 - 1.0);
    colour.a *= 1.0 - smoothstep(0.35, 1.0, d);
#endif
    oColor = vec4(colour.rgb * colour.a, colour.a);
}
