#pragma once
// The alpha of a UI graphic and the fill of an image, chained.
#include <type_traits>

#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

class GraphicExtension {
 public:
  GraphicExtension() = delete;

  // Red, green and blue stay; the colour is written back even when the alpha is the same.
  template <class G>
  static G* ColorAlpha(G* graphic, float alpha) {
    static_assert(std::is_base_of_v<engine::Graphic, G>, "a graphic");
    engine::Color c = graphic->color();
    c.a = alpha;
    graphic->SetColor(c);
    return graphic;
  }
  static engine::Image* FillAmount(engine::Image* image, float amount) {
    image->SetFillAmount(amount);
    return image;
  }
};
