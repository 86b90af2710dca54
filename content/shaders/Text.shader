// Glyphs: the atlas holds coverage in its red channel; the vertex colour gives the text's colour. Output is
// premultiplied.
@default _Color 1 1 1 1
precision highp float;
uniform vec4 _Color;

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
    vUv = aUv;
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}

@fragment
uniform sampler2D _MainTex;
in vec4 vColor;
in vec2 vUv;
out vec4 oColor;

void main() {
    // Glyph pages are swizzled to white with the coverage in alpha.
    float coverage = texture(_MainTex, vUv).a;
    float alpha = coverage * vColor.a;
    oColor = vec4(vColor.rgb * alpha, alpha);
}
