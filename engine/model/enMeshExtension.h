// The extension object a mesh node may carry (kind 1 or 2 in the model file): hooks run before a
// draw and at binding, which do nothing in both kinds, and a clone.
#pragma once
#include <cstdint>

class enMeshDrawNode;
class enMeshExtension1;
class enMeshExtension2;

class enMeshExtension {
public:
    virtual ~enMeshExtension() = default;
    /// Called before each pass the node draws.
    virtual void preDraw(enMeshDrawNode* node) { (void)node; }
    /// Called when the node is bound, with the model's further data.
    virtual void bind(enMeshDrawNode* node, void* furtherData) { (void)node, (void)furtherData; }
    virtual enMeshExtension* clone() const = 0;
    virtual enMeshExtension1* asKind1() { return nullptr; }
    virtual enMeshExtension2* asKind2() { return nullptr; }

    /// A new extension of the kind (1 or 2) with its defaults; null for any other kind.
    static enMeshExtension* make(int32_t kind);
};

class enMeshExtension1 : public enMeshExtension {
public:
    enMeshExtension* clone() const override { return new enMeshExtension1(); }
    enMeshExtension1* asKind1() override { return this; }
};

class enMeshExtension2 : public enMeshExtension {
public:
    /// The first two values are copied; the third and fourth start again.
    enMeshExtension* clone() const override {
        auto* e = new enMeshExtension2();
        e->first = first;
        e->second = second;
        return e;
    }
    enMeshExtension2* asKind2() override { return this; }

    int32_t first = 0;
    float second = 1.0f;
    int32_t third = 0;
    float fourth = -1.0f;
};

inline enMeshExtension* enMeshExtension::make(int32_t kind) {
    if (kind == 1) return new enMeshExtension1();
    if (kind == 2) return new enMeshExtension2();
    return nullptr;
}
