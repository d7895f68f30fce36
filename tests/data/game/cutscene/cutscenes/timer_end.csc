<cutscene>
  <!-- Ends after a second and a half. -->
  <actions>
    <timer ms="1500"><end/></timer>
  </actions>
</cutscene>
