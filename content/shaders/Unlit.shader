// A plain colour, times vertex colour and, with TEXTURED, a texture. For masks, sky cards and markers.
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
#endif
    oColor = colour;
}
