#pragma once
// librsvg, cairo, GLib and libxml2, loaded the first time a drawing is read: linked into
// the program they would be paged in at every start.
#include <librsvg/rsvg.h>
#include <libxml/xmlreader.h>

#include <string>

namespace pix {

struct DrawingLibraries {
    decltype(&g_memory_input_stream_new_from_data) memoryInputStream;
    decltype(&g_object_unref) unref;
    decltype(&g_error_free) freeError;
    decltype(&rsvg_handle_new_from_stream_sync) newHandle;
    decltype(&rsvg_handle_set_dpi) setDpi;
    decltype(&rsvg_handle_get_intrinsic_dimensions) intrinsicDimensions;
    decltype(&rsvg_handle_get_intrinsic_size_in_pixels) intrinsicPixels;
    decltype(&rsvg_handle_render_document) renderDocument;
    decltype(&cairo_image_surface_create) createSurface;
    decltype(&cairo_image_surface_get_data) surfaceData;
    decltype(&cairo_image_surface_get_stride) surfaceStride;
    decltype(&cairo_surface_flush) flushSurface;
    decltype(&cairo_surface_status) surfaceStatus;
    decltype(&cairo_surface_destroy) destroySurface;
    decltype(&cairo_create) createContext;
    decltype(&cairo_destroy) destroyContext;
    decltype(&xmlReaderForMemory) readerForMemory;
    decltype(&xmlFreeTextReader) freeReader;
    decltype(&xmlTextReaderRead) read;
    decltype(&xmlTextReaderNodeType) nodeType;
    decltype(&xmlTextReaderConstLocalName) localName;
    decltype(&xmlTextReaderConstValue) value;
    decltype(&xmlTextReaderMoveToNextAttribute) nextAttribute;
    decltype(&xmlTextReaderMoveToElement) backToElement;
    decltype(&xmlTextReaderDepth) depth;
    decltype(&xmlTextReaderSetStructuredErrorHandler) setErrorHandler;
    decltype(&xmlSetExternalEntityLoader) setEntityLoader;
    decltype(&xmlSetGenericErrorFunc) setGenericErrors;
    decltype(&xmlInitParser) initParser;
};

// External entities and DTDs the XML parser was refused on this thread so far.
int refusedExternalEntities();

// The libraries, loaded once (thread-safe); nothing, with the reason in `error`, when
// they are not installed.
const DrawingLibraries* drawingLibraries(std::string& error);

}  // namespace pix
