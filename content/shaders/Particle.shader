// Particle billboards. Colour over life arrives as vertex colour. Without TEXTURED each quad is a soft round
// dot; with RING it is a shock ring that starts as a thick band and thins to a line as the effect ages, on
// the effect's own clock ("CustomTotalTime", seconds, which the effect's timer writes; 0 without one).
// Output is premultiplied: blend Additive for glows, Premultiplied for smoke and dust.
@keywords TEXTURED RING
@default _Color 1 1 1 1
@default _Ring 0.45 0.08 0.3 0
@default CustomTotalTime 0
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
#ifdef RING
uniform vec4 _Ring;  // band width at the start and at the end (fractions of the radius), seconds between
uniform float CustomTotalTime;
#endif
in vec4 vColor;
in vec2 vUv;
out vec4 oColor;

void main() {
    vec4 colour = vColor;
#ifdef TEXTURED
    colour *= texture(_MainTex, vUv);
#elif defined(RING)
    float d = length(vUv * 2.0 - 1.0);
    float width = mix(_Ring.x, _Ring.y, clamp(CustomTotalTime / _Ring.z, 0.0, 1.0));
    // A band just inside the quad's edge, brightest at its middle, soft on both sides.
    float band = clamp(1.0 - abs(d - 1.0 + width) / width, 0.0, 1.0);
    colour.a *= band * band;
#else
    float d = length(vUv * 2.0 - 1.0);
    colour.a *= 1.0 - smoothstep(0.35, 1.0, d);
#endif
    oColor = vec4(colour.rgb * colour.a, colour.a);
}
