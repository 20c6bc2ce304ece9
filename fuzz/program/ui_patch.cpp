// Customisation patch files: a patch file applied to a group read from a fixed group
// file, and the patched group written back.

#include "TqFuzzEnvironment.h"
#include "TqFuzzTarget.h"

#include "customization/TqUIGroupImpl.h"

#include <StandIn/CallLog.h>

#include <QDomDocument>

namespace
{
// A group with an entry of each kind a patch can add to, change, move or remove.
const char kBaseGroup[] = R"(<ui>
  <partial_file_list><partial_file file_name="extra.xml"/></partial_file_list>
  <group name="G" id="GID">
    <menus>
      <menu UID="M_FILE" name="File" type="1">
        <aliases><alias Alias="POP1"/></aliases>
        <menu name="Line" definition_ref="ID_LINE"/>
        <menu/>
        <menu UID="M_SUB" name="Sub"><menu name="Zoom" definition_ref="ID_ZOOM"/></menu>
      </menu>
      <menu UID="M_EDIT" name="Edit" type="1"/>
    </menus>
    <toolbars>
      <toolbar UID="TB_DRAW" name="Draw" on_by_default="TRUE" orientation="0">
        <toolbar name="Line" definition_ref="ID_LINE"/>
        <toolbar name=" "/>
        <toolbar name="Zoom" definition_ref="ID_ZOOM"/>
      </toolbar>
    </toolbars>
    <context_menus>
      <menu UID="C_OBJ" name="Object" type="5"><menu name="Line" definition_ref="ID_LINE"/></menu>
    </context_menus>
    <shortcut_keys>
      <shortcut UID="K_1" name="Line key" definition_ref="ID_LINE" accelerator="Ctrl+L"/>
    </shortcut_keys>
    <double_click_actions>
      <action uid="D_1" name="Line" class="LINE" definition_ref="ID_LINE"/>
    </double_click_actions>
    <mouse_clicks><click button_num="3" definition_ref="ID_ZOOM"/></mouse_clicks>
    <temp_override_keys>
      <key uid="T_1" name="Ortho" accelerator="Shift+A"/>
    </temp_override_keys>
    <definitions>
      <definition id="ID_LINE" name="Line" command="_LINE"/>
      <definition id="ID_ZOOM" name="Zoom" command="_ZOOM _E"/>
    </definitions>
  </group>
</ui>)";

class UiPatch : public TqFuzzTarget
{
public:
    UiPatch() { m_base.setContent(QByteArray(kBaseGroup), true); }

    void Run(const std::uint8_t* data, std::size_t size) override
    {
        const QString path = m_environment.WriteScratch(QStringLiteral("g.patch"), data, size);
        CTqUIGroupImpl group;
        group.LoadXML(m_base.documentElement());
        group.ApplyPatchFile(CTqString(path));
        TqFuzzEnvironment::WriteGroup(group);
        // A patch that does not parse is reported through a message box, which the
        // stand-in logs.
        standin::CallLog::clear();
    }

private:
    TqFuzzEnvironment m_environment;
    QDomDocument m_base;
};
} // namespace

TQ_FUZZ_TARGET(ui_patch, UiPatch);
