// A glowing frame drawn inside the UI: a thin bright line just inside a rounded rectangle, a soft halo
// that fades inwards over the ring's width, a slow pulse and two sparks running round it.
//
// The mesh is a unit square (x 0..1, y 0..-1) or a ring cut from one, stretched by its model matrix; the
// widths below are in world units, which inside a UI wrapper are UI units, so the line keeps its width
// whatever size the frame is stretched to. Output is premultiplied: draw it Premultiplied.
@default _Color 1 1 1 1
@default _GlowColor 1 1 1 1
@default _Frame 24 5 28 1
@default _Motion 0.25 2.2 0.08 0.8
precision highp float;
uniform vec4 _Color;      // the line
uniform vec4 _GlowColor;  // the halo; alpha scales it
uniform vec4 _Frame;      // glow width, line inset, corner radius, brightness
uniform vec4 _Motion;     // pulse depth (0..1), pulse speed (radians/s), laps a second, spark strength
uniform float _Phase;     // seconds; the game advances it

@vertex
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
out vec2 vPos;
flat out vec2 vHalf;
flat out float vPulse;  // one value for the whole frame, so the sine runs per vertex, not per pixel

void main() {
    vec2 size = vec2(length(uModel[0].xyz), length(uModel[1].xyz));
    vHalf = size * 0.5;
    vPos = (aPosition.xy - vec2(0.5, -0.5)) * size;  // from the frame's centre, in world units
    vPulse = 1.0 - _Motion.x * (0.5 + 0.5 * sin(_Phase * _Motion.y));
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}

@fragment
in vec2 vPos;
flat in vec2 vHalf;
flat in float vPulse;
out vec4 oColor;

void main() {
    float width = _Frame.x, inset = _Frame.y, radius = _Frame.z;
    // Distance in from the rounded rectangle's edge.
    vec2 q = abs(vPos) - (vHalf - vec2(radius));
    float d = radius - length(max(q, 0.0)) - min(max(q.x, q.y), 0.0);
    if (d < 0.0 || d > width) {
        oColor = vec4(0.0);
        return;
    }
    // Polynomial falloffs in place of exponentials: a software renderer pays dearly for every exp and pow.
    float x = (d - inset) * 0.5;
    float line = max(1.0 - x * x, 0.0);
    float h = clamp((d - inset) / (width - inset), 0.0, 1.0);
    float halo = d < inset ? d / inset * 0.8 : (1.0 - h) * (1.0 - h);
    float pulse = vPulse;
    // Position round the frame, 0..1, as a "diamond angle" of the point scaled to a square: monotonic
    // like an angle, and far cheaper per pixel on a software renderer.
    vec2 p = vPos / vHalf;
    float t = p.y / (abs(p.x) + abs(p.y) + 1e-5);
    float around = (p.x >= 0.0 ? 1.0 + t : 3.0 - t) * 0.25;
    float run = fract(2.0 * (around - _Phase * _Motion.z));
    float r2 = run * run, r4 = r2 * r2, r8 = r4 * r4;
    float spark = r8 * r4 * r2 * clamp((1.0 - run) * 25.0, 0.0, 1.0) * _Motion.w;  // soft at the head too
    // Premultiplied: the halo and the line tint what lies below even where it is bright, and the sparks
    // add light on top (colour beyond their alpha).
    float haloAlpha = _GlowColor.a * halo * pulse;
    float lineAlpha = _Color.a * line * (0.75 + 0.25 * pulse);
    float alpha = clamp(haloAlpha + lineAlpha - haloAlpha * lineAlpha, 0.0, 1.0);
    vec3 colour = _GlowColor.rgb * haloAlpha * (1.0 - lineAlpha) + _Color.rgb * lineAlpha;
    colour += mix(_Color.rgb, vec3(1.0), 0.6) * spark * (line + 0.5 * halo);
    oColor = vec4(colour, alpha) * _Frame.w;
}
