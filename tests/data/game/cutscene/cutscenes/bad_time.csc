<cutscene>
  <actions>
    <text msg="soon" time="soon"/>
  </actions>
</cutscene>
