#include "core/StradaPiattaforma.h"

#include "encoders/ConversionError.h"

namespace zafolvi {

// The RAW developer of the platform road is not part of this build yet: a
// conversion that needs it fails as when the filter yields no image.
void sviluppaEScrivi(const StradaPiattaforma&, const platform::ImageMetadata&,
                     const ConversionSettings&) {
  throw ConversionError(ConversionError::renderFailed);
}

double esposizioneBaseDelFiltro(const std::string&) { return 0; }

}  // namespace zafolvi
