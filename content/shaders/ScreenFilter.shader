// The bright pass of the UI glow: keeps what stands out of the finished picture, drawn into a target of half
// its size (one bilinear tap at each target texel averages a 2 x 2 block of the picture).
//
// A soft knee above Threshold, so the glow comes up gradually rather than switching on at an edge; colourful
// brights (element balls, the gold button, icons) keep their full share, near-white ones (the texts) a
// smaller one, so the glow flatters the window without fogging its words. _FilterStr scales the result.
@default _FilterStr 1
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
uniform float _FilterStr;
in vec2 vUv;
out vec4 oColor;

const float Threshold = 0.55;
const float Knee = 0.2;
const float NeutralShare = 0.3;  // of a bright without colour

void main() {
    vec3 c = texture(_MainTex, vUv).rgb;
    float peak = max(c.r, max(c.g, c.b));
    float low = min(c.r, min(c.g, c.b));
    float soft = clamp(peak - Threshold + Knee, 0.0, 2.0 * Knee);
    soft = soft * soft / (4.0 * Knee);
    float kept = max(soft, peak - Threshold) / max(peak, 1e-4);
    float colourful = (peak - low) / max(peak, 1e-4);
    float share = mix(NeutralShare, 1.0, clamp(colourful * 1.6, 0.0, 1.0));
    oColor = vec4(c * kept * share * _FilterStr, 1.0);
}
