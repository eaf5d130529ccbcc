// The render-to-texture set: chosen entities drawn each frame by a camera of their own into a
// texture of their own (the key's text plus "_tex", and "_texDS" for its depth surface), made in
// the texture manager, for the crowd impostors' materials to show.
#pragma once
#include "components/layerws1/wsdx9/wsdxdevice/enRenderTargetRegistry.h"
#include "engine/core/enView.h"

class enRenderTargetSet : public enRenderTargetRegistry {
public:
    /// The colour texture (alpha format with flag bit 1), and the depth surface with flag bit 0.
    void createTargets(Record& record) override;
    /// Drops the record's texture pair; the textures stay in the texture manager.
    void destroyTargets(Record& record) override;
    /// Draws every target asked for this frame, in order, then empties the requests (whether or
    /// not they could be served). Called once a frame by the scene renderer's beginFrame.
    void renderCameraTargets();

    /// The view the last target was drawn from.
    const enView& localView() const { return m_view; }

private:
    enView m_view;
};
