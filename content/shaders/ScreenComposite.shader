// The last step of the UI glow: the finished picture with the blurred brights laid over it in screen
// blend, _GlowStr strong. Screen blend lifts the dark around a bright thing but never pushes a bright
// thing past white. The glow is eased towards Ceiling as it grows: a halo just outside a bright thing
// keeps nearly its whole strength, while dark letters inside a large bright area (the text of a gold
// button), where the glow is strongest, are lifted only a little and stay easy to read. At a _GlowStr of
// 0 the picture comes out as it went in.
@default _GlowStr 1
@default _BlurTex black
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
uniform sampler2D _BlurTex;
uniform float _GlowStr;
in vec2 vUv;
out vec4 oColor;

const float Ceiling = 0.25;  // the most the glow may give, approached but never reached

void main() {
    // The picture is the target's own size: its texel under this pixel, with no filtering to pay for.
    vec4 s = texelFetch(_MainTex, ivec2(gl_FragCoord.xy), 0);
    vec3 glow = max(texture(_BlurTex, vUv).rgb * _GlowStr, 0.0);
    glow = glow / (1.0 + glow / Ceiling);
    oColor = vec4(s.rgb + glow * (1.0 - s.rgb), s.a);
}
