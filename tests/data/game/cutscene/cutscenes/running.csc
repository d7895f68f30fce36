<cutscene>
  <!-- A stream and an endless animation that only a skip stops; a timer whose end comes much later. -->
  <objects>
    <object name="figure">
      <position x="100" y="100" z="10"/>
      <texture src="/cutscenes/intro/figure"/>
    </object>
  </objects>
  <actions>
    <streamsound src="/music/01_main_theme"/>
    <anim object="figure" src="spin"/>
    <timer ms="100000"><end/></timer>
  </actions>
</cutscene>
