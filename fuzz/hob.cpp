// Hidden-object scene files ("hobs/<name>/scene.xml"), read over the sample game's square so that the
// input's pictures resolve against its folder: the input's first round (or "round1"), then clicks over
// the whole window, which take the pieces they find, the decoration messages, a second seed's reading
// taken over as a reload takes it, and the round saved and loaded back.
#include "rig/FuzzRig.h"
#include "rig/FuzzTarget.h"

#include "engine/core/SerializeArchiveXmlLoading.h"
#include "engine/core/SerializeArchiveXmlSaving.h"
#include "engine/scene/SceneGame.h"
#include "game/data/Hob.h"

#include <tinyxml.h>

#include <string>

namespace
{
std::string firstRound(const std::uint8_t* data, std::size_t size)
{
    TiXmlDocument document;
    document.Parse(std::string(reinterpret_cast<const char*>(data), size).c_str());
    const TiXmlElement* root = document.RootElement();
    const TiXmlElement* rounds = root ? root->FirstChildElement("rounds") : nullptr;
    const TiXmlElement* round = rounds ? rounds->FirstChildElement() : nullptr;
    return round ? round->ValueStr() : std::string("round1");
}
}

MW_FUZZ_TARGET(hob)
{
    using Gamecore::Hob;
    FuzzRig::start();
    FuzzRig::writeInputAt("hobs/square/scene.xml", data, size);
    const std::string round = firstRound(data, size);
    const boost::intrusive_ptr<Hob> hob = Hob::load(2024, "/hobs/square/scene.xml", round, FuzzRig::window());
    hob->scene->update(0.1);
    for (unsigned int y = 0; y < 768; y += 48)
        for (unsigned int x = 0; x < 1024; x += 64)
        {
            hob->findEnvironmentMessage(x, y);
            hob->findObjectAt(static_cast<float>(x), static_cast<float>(y));
            if ((x / 64 + y / 48) % 2 == 0)
                hob->takeObjectAt(static_cast<float>(x), static_cast<float>(y));
        }
    hob->isComplete();

    const boost::intrusive_ptr<Hob> fresh = Hob::load(7, "/hobs/square/scene.xml", round, FuzzRig::window());
    hob->assignReloaded(*fresh);

    TiXmlElement saved("archive");
    {
        boost::intrusive_ptr<SerializeArchive> archive(new SerializeArchiveXmlSaving(&saved));
        *archive % *hob;
    }
    const boost::intrusive_ptr<Hob> again = Hob::load(2024, "/hobs/square/scene.xml", round, FuzzRig::window());
    {
        boost::intrusive_ptr<SerializeArchive> archive(new SerializeArchiveXmlLoading(&saved));
        *archive % *again;
    }
    FuzzRig::clearScratch();
}
