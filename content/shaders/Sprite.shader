// Tinted sprites for the world and the UI. Textures hold straight alpha; the output is premultiplied, so
// materials blend with BlendMode::Premultiplied. GREYED draws the greyed look of disabled widgets.
@keywords GREYED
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
    vec4 colour = texture(_MainTex, vUv) * vColor;
#ifdef GREYED
    float grey = dot(colour.rgb, vec3(0.3, 0.59, 0.11));
    colour.rgb = vec3(grey * 0.8);
#endif
    oColor = vec4(colour.rgb * colour.a, colour.a);
}
