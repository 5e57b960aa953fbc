/*
 * Opens librsvg at run time and takes from it every GLib, cairo, librsvg and libxml2 function the
 * drawing code calls, filling one DrawingLibraries table. drawingLibraries loads it on first use
 * and keeps the outcome, success or failure, for the rest of the run. Loading also starts the XML
 * parser and installs an entity loader that refuses every external entity. Each refusal is counted
 * per thread, and refusedExternalEntities reports that count so a caller can compare it before and
 * after a parse.
 */
#include "formats/svg/DrawingLibraries.h"

#include <dlfcn.h>

#include <mutex>

namespace pix {

namespace {

constexpr const char* kRsvgLibrary = "librsvg-2.so.2";

// Counted per thread because each thread parses on its own. It only grows, so callers compare two
// readings instead of resetting it.
thread_local int refusedEntities = 0;

// No file is ever loaded because a drawing names it: not a DTD, not an entity.
xmlParserInputPtr refuseExternalEntity(const char*, const char*, xmlParserCtxtPtr) {
    ++refusedEntities;
    return nullptr;
}

// The outcome of one load: the table may be used only when ok is true, otherwise error says why.
struct Loaded {
    DrawingLibraries functions{};
    std::string error;
    bool ok = false;
};

// Casts the dlsym result to the member's own pointer type; false when the symbol is absent.
template <typename Function>
bool resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

Loaded load() {
    Loaded loaded;
    // Never unloaded: GLib's types stay registered for the whole run.
    void* library = dlopen(kRsvgLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        loaded.error = std::string("drawings need ") + kRsvgLibrary + " (librsvg), which is not installed";
        return loaded;
    }
    DrawingLibraries& f = loaded.functions;
    // dlsym with the librsvg handle also searches the libraries loaded along with librsvg, so
    // GLib, cairo and libxml2 names resolve through it. The && chain stops at the first missing
    // name, so dlerror below still describes that lookup.
    const bool all = resolve(library, "g_memory_input_stream_new_from_data", f.memoryInputStream) &&
                     resolve(library, "g_object_unref", f.unref) && resolve(library, "g_error_free", f.freeError) &&
                     resolve(library, "rsvg_handle_new_from_stream_sync", f.newHandle) &&
                     resolve(library, "rsvg_handle_set_dpi", f.setDpi) &&
                     resolve(library, "rsvg_handle_get_intrinsic_dimensions", f.intrinsicDimensions) &&
                     resolve(library, "rsvg_handle_get_intrinsic_size_in_pixels", f.intrinsicPixels) &&
                     resolve(library, "rsvg_handle_render_document", f.renderDocument) &&
                     resolve(library, "cairo_image_surface_create", f.createSurface) &&
                     resolve(library, "cairo_image_surface_get_data", f.surfaceData) &&
                     resolve(library, "cairo_image_surface_get_stride", f.surfaceStride) &&
                     resolve(library, "cairo_surface_flush", f.flushSurface) &&
                     resolve(library, "cairo_surface_status", f.surfaceStatus) &&
                     resolve(library, "cairo_surface_destroy", f.destroySurface) &&
                     resolve(library, "cairo_create", f.createContext) &&
                     resolve(library, "cairo_destroy", f.destroyContext) &&
                     resolve(library, "xmlReaderForMemory", f.readerForMemory) &&
                     resolve(library, "xmlFreeTextReader", f.freeReader) &&
                     resolve(library, "xmlTextReaderRead", f.read) &&
                     resolve(library, "xmlTextReaderNodeType", f.nodeType) &&
                     resolve(library, "xmlTextReaderConstLocalName", f.localName) &&
                     resolve(library, "xmlTextReaderConstValue", f.value) &&
                     resolve(library, "xmlTextReaderMoveToNextAttribute", f.nextAttribute) &&
                     resolve(library, "xmlTextReaderMoveToElement", f.backToElement) &&
                     resolve(library, "xmlTextReaderDepth", f.depth) &&
                     resolve(library, "xmlTextReaderSetStructuredErrorHandler", f.setErrorHandler) &&
                     resolve(library, "xmlSetExternalEntityLoader", f.setEntityLoader) &&
                     resolve(library, "xmlSetGenericErrorFunc", f.setGenericErrors) &&
                     resolve(library, "xmlInitParser", f.initParser);
    if (!all) {
        loaded.error = std::string(kRsvgLibrary) + " lacks a function drawings need: " + dlerror();
        return loaded;
    }
    // The loader is set after the parser starts and before any drawing is parsed, so every later
    // parse goes through the refusal.
    f.initParser();
    f.setEntityLoader(refuseExternalEntity);
    loaded.ok = true;
    return loaded;
}

}  // namespace

int refusedExternalEntities() { return refusedEntities; }

const DrawingLibraries* drawingLibraries(std::string& error) {
    // A function-local static is initialised once, even with concurrent callers; a failed load is
    // kept and never retried.
    static const Loaded loaded = load();
    if (!loaded.ok) {
        error = loaded.error;
        return nullptr;
    }
    return &loaded.functions;
}

}  // namespace pix
