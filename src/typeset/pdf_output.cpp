// PDF rendering through a Cairo stream surface that appends to a byte vector. Invariant: a
// result either holds a complete document (the surface finished without error) or nothing.

#include "typeset/pdf_output.h"

#include <cairo-pdf.h>

namespace atrel::typeset {

namespace {

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

PdfResult RenderPdf(const PageLayout& layout, Ink ink,
                    const std::function<void(int done, int pages)>& progress) {
    PdfResult result;
    const PageSetup& setup = layout.Setup();
    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(Append, &result.bytes, setup.width, setup.height);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, layout.Title().c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "Atrel p.exe");
    cairo_t* cr = cairo_create(surface);
    for (int page = 0; page < layout.PageCount(); ++page) {
        layout.DrawPage(cr, page, ink);
        cairo_show_page(cr);
        if (progress) progress(page + 1, layout.PageCount());
    }
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        result.bytes.clear();
        result.error = cairo_status_to_string(status);
    }
    return result;
}

}  // namespace atrel::typeset
