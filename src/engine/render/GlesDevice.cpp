/*
 * Draws a finished DrawList with OpenGL ES 2, into the window or, for capture(), into a texture
 * that is read back. One program, one vertex buffer and one index buffer are bound when the device
 * is made and stay bound, which the drawing code counts on. render() uploads all the quads at
 * once, then draw() runs once for each batch, with its own texture and scissor box. A GL context
 * must be current whenever the device is made, used or destroyed.
 */
#include <GLES2/gl2.h>

#include <algorithm>
#include <cstddef>

#include "engine/render/DrawList.h"
#include "engine/render/GraphicsDevice.h"

namespace engine {
namespace {

// Maps 0 to screenSize onto GL's -1 to 1: on a 720-wide screen x = 180 lands at -0.5.
constexpr const char* kVertexShader = R"(
    uniform vec2 screenSize;
    attribute vec2 position;
    attribute vec2 uv;
    attribute vec4 color;
    varying vec2 fragmentUv;
    varying vec4 fragmentColor;
    void main() {
        gl_Position = vec4(position / screenSize * 2.0 - 1.0, 0.0, 1.0);
        fragmentUv = uv;
        fragmentColor = color;
    })";

// Medium precision cannot tell the texels of a large sheet apart.
constexpr const char* kFragmentShader = R"(
    #ifdef GL_FRAGMENT_PRECISION_HIGH
    precision highp float;
    #else
    precision mediump float;
    #endif
    uniform sampler2D picture;
    varying vec2 fragmentUv;
    varying vec4 fragmentColor;
    void main() { gl_FragColor = texture2D(picture, fragmentUv) * fragmentColor; })";

struct Attribute {
    const char* name;
    GLint size;
    GLenum type;
    std::size_t offset;
};

// The place in this array is the attribute's location, for both buildProgram() and draw().
constexpr Attribute kAttributes[] = {
    {"position", 2, GL_FLOAT, offsetof(DrawList::Vertex, position)},
    {"uv", 2, GL_FLOAT, offsetof(DrawList::Vertex, uv)},
    {"color", 4, GL_UNSIGNED_BYTE, offsetof(DrawList::Vertex, color)},
};

/// Owns one of the GL objects that are made and deleted by the array.
template <auto generate, auto destroy>
class GlObject {
public:
    GlObject() { generate(1, &name_); }
    GlObject(const GlObject&) = delete;
    GlObject& operator=(const GlObject&) = delete;
    ~GlObject() { destroy(1, &name_); }

    operator GLuint() const { return name_; }

private:
    GLuint name_ = 0;
};

using GlBuffer = GlObject<glGenBuffers, glDeleteBuffers>;
using GlFramebuffer = GlObject<glGenFramebuffers, glDeleteFramebuffers>;

class GlesTexture : public DeviceTexture {
public:
    explicit GlesTexture(const Image& image) {
        glBindTexture(GL_TEXTURE_2D, name);
        // GL's default minification filter reads mipmaps, and with none uploaded the texture would
        // sample as black. ES 2 also wants clamping for sides that are not powers of two.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.pixels.data());
    }

    void paste(const Image& patch, int x, int y) override {
        glBindTexture(GL_TEXTURE_2D, name);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, patch.width, patch.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        patch.pixels.data());
    }

    GlObject<glGenTextures, glDeleteTextures> name;
};

/// Calls glViewport or glScissor.
void setPixelBox(void (*set)(GLint, GLint, GLsizei, GLsizei), const Rect& box) {
    // Edges are rounded, not sizes, so boxes that touch keep touching: 10.4 to 20.6 becomes 10 to
    // 21, though its width of 10.2 would round to 10.
    const auto pixel = [](float value) { return static_cast<GLint>(std::lround(value)); };
    set(pixel(box.minX()), pixel(box.minY()), pixel(box.maxX()) - pixel(box.minX()),
        pixel(box.maxY()) - pixel(box.minY()));
}

class GlesDevice : public GraphicsDevice {
public:
    GlesDevice() {
        buildProgram();
        fillIndexBuffer();
        glBindBuffer(GL_ARRAY_BUFFER, vertices_);
        glEnable(GL_BLEND);
        // For premultiplied colours: source + target × (1 - alpha). With alpha 0 the target stays
        // whole and the source is added.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glClearColor(0, 0, 0, 1);
    }

    ~GlesDevice() override { glDeleteProgram(program_); }

    // A shader that did not compile makes the link fail, so this test covers both.
    bool works() const {
        GLint linked = GL_FALSE;
        glGetProgramiv(program_, GL_LINK_STATUS, &linked);
        return linked == GL_TRUE;
    }

    std::unique_ptr<DeviceTexture> createTexture(const Image& image) override {
        return std::make_unique<GlesTexture>(image);
    }

    void render(const DrawList& list, const Rect& viewport) override {
        const Size screen = list.screen();
        const Transform toPixels = Transform::of(
            viewport.origin, 0, {viewport.size.width / screen.width, viewport.size.height / screen.height});

        // glClear obeys the scissor box, and the one left by the last batch drawn would keep it
        // from blackening the bars.
        glDisable(GL_SCISSOR_TEST);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        setPixelBox(glViewport, viewport);
        glUniform2f(screenSizeUniform_, screen.width, screen.height);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.quads().size() * sizeof(DrawList::Quad)),
                     list.quads().data(), GL_STREAM_DRAW);
        for (const DrawList::Batch& batch : list.batches()) {
            // Scissor boxes are in pixels of the target, not screen units: at a scale of 0.84375
            // and an origin of 656.25, x = 100 becomes 740.6, then 741.
            setPixelBox(glScissor, toPixels.apply(batch.clip));
            draw(batch);
        }
    }

    Image capture(const DrawList& list, Size size) override {
        Image image(static_cast<int>(size.width), static_cast<int>(size.height));
        const GlesTexture canvas(image);
        const GlFramebuffer framebuffer;
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, canvas.name, 0);
        render(list, {{}, size});
        glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
        // Back to the window, but only after the pixels are read from the texture.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);

        for (int y = 0; y < image.height / 2; ++y) {  // GL gives the bottom row first
            // Five rows swap 0 with 4 and 1 with 3; the middle one stays.
            std::swap_ranges(image.at(0, y), image.at(0, y + 1), image.at(0, image.height - 1 - y));
        }
        return image;
    }

private:
    void attachShader(GLenum kind, const char* source) const {
        const GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program_, shader);
        glDeleteShader(shader);  // it goes when the program does
    }

    void buildProgram() {
        attachShader(GL_VERTEX_SHADER, kVertexShader);
        attachShader(GL_FRAGMENT_SHADER, kFragmentShader);
        for (GLuint i = 0; i < std::size(kAttributes); ++i) {
            // Locations take effect at the next link, so they are bound before it.
            glBindAttribLocation(program_, i, kAttributes[i].name);
            glEnableVertexAttribArray(i);
        }
        glLinkProgram(program_);
        glUseProgram(program_);
        screenSizeUniform_ = glGetUniformLocation(program_, "screenSize");
    }

    void fillIndexBuffer() {
        std::vector<GLushort> indices;
        for (std::size_t quad = 0; quad < DrawList::kMaxBatchQuads; ++quad) {
            // Two triangles along one diagonal: quad 1 gives 4 5 6 6 5 7. The last index, 16383 ×
            // 4 + 3 = 65535, is the most a GLushort holds.
            for (const int corner : {0, 1, 2, 2, 1, 3}) indices.push_back(static_cast<GLushort>(quad * 4 + corner));
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
                     indices.data(), GL_STATIC_DRAW);
    }

    void draw(const DrawList::Batch& batch) {
        // upload() runs first, as an argument, so any texture it binds through this device is
        // replaced here. The cast counts on a texture from createTexture(), which makes
        // GlesTextures.
        glBindTexture(GL_TEXTURE_2D, static_cast<GlesTexture&>(batch.texture->upload(*this)).name);
        for (GLuint i = 0; i < std::size(kAttributes); ++i) {
            const Attribute& attribute = kAttributes[i];
            // Indices start from 0 in each batch and ES 2 draws have no base vertex, so the
            // pointers move instead: with 20-byte vertices, firstQuad 10 starts at byte 800.
            const std::size_t offset = batch.firstQuad * sizeof(DrawList::Quad) + attribute.offset;
            glVertexAttribPointer(i, attribute.size, attribute.type, attribute.type != GL_FLOAT,
                                  sizeof(DrawList::Vertex), reinterpret_cast<const void*>(offset));
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_SHORT, nullptr);
    }

    GLuint program_ = glCreateProgram();
    GLint screenSizeUniform_ = -1;
    GlBuffer vertices_;
    GlBuffer indices_;
};

}  // namespace

std::unique_ptr<GraphicsDevice> createGlesDevice() {
    // Null when the program did not link, which Window's constructor turns into an error.
    auto device = std::make_unique<GlesDevice>();
    return device->works() ? std::move(device) : nullptr;
}

}  // namespace engine
