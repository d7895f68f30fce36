#include "engine/scene/ColladaImportContext.h"

#include "engine/core/NeverDestroyed.h"
#include "engine/core/TiXmlExt.h"

#include <dae.h>
#include <dae/daeMetaCMPolicy.h>
#include <dae/daeMetaElement.h>
#include <dom/domCOLLADA.h>
#include <tinyxml.h>

#include <cstring>

using namespace ColladaDOM141;

namespace Collada
{
namespace Import
{
namespace
{
// Whether every element below `element` has a place in its parent's content model, as the document
// model's own type metadata gives it. Below an element that takes any content nothing is asked.
bool everyChildPlaced(daeMetaElement& meta, const TiXmlElement& element)
{
    if (meta.getAllowsAny())
        return true;
    daeMetaCMPolicy* contentModel = meta.getCMRoot();
    for (const TiXmlNode* node = element.FirstChild(); node; node = node->NextSibling())
    {
        // Declarations the document model would act on (a document type with its entities) have no
        // place in a COLLADA document.
        if (node->ToUnknown())
            return false;
        const TiXmlElement* child = node->ToElement();
        if (!child)
            continue;
        daeMetaElement* childMeta = contentModel ? contentModel->findChild(child->Value()) : nullptr;
        if (!childMeta || !everyChildPlaced(*childMeta, *child))
            return false;
    }
    return true;
}
}

// Built once: building a document model is the larger part of the cost of reading a small document.
DAE& documentModel()
{
    static NeverDestroyed<DAE> model(nullptr, nullptr, "1.4.1");
    return model.get();
}

void checkDocument(const char* text, std::size_t length)
{
    TiXmlDocument document;
    if (!TiXmlExt::parse(document, text, length))
        failPlain("The document is no well-formed XML");
    for (const TiXmlNode* node = document.FirstChild(); node; node = node->NextSibling())
        if (node->ToUnknown())
            failPlain("The document declares more than elements");
    const TiXmlElement* root = document.RootElement();
    if (!root || std::strcmp(root->Value(), "COLLADA") != 0)
        failPlain("The document is no COLLADA document");
    const char* version = root->Attribute("version");
    if (!version || std::strncmp(version, "1.4", 3) != 0)
        failPlain("The document is no COLLADA 1.4 document");
    daeMetaElement* meta = documentModel().getMeta(domCOLLADA::ID());
    if (!meta || !everyChildPlaced(*meta, *root))
        failPlain("The document has elements where COLLADA has no place for them");
}
}
}
