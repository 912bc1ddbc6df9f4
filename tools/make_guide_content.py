#!/usr/bin/env python3
"""Writes the level tutorial's content: the big and small guide panels and
their two older windows, the scene's guide hints, the girl beside the board
with her sweat drop, the decorative elves, their skeleton descriptions and
placeholder pictures, the guide pictures of every level with a big guide
panel, and the tutorial's texts in every language (one block at the end of
resources/Data/Language.txt).

Run from anywhere:  python3 tools/make_guide_content.py
Re-running rewrites the files exactly.
"""
import json
from pathlib import Path

from templatetree import dressed, image, node, text

RESOURCES = Path(__file__).resolve().parent.parent / "resources"
PREFABS = RESOURCES / "Prefabs"
BROWN = "#5A3214FF"
CREAM = "#F6E7C8FF"
ABOUT = "written by tools/make_guide_content.py"

# The levels whose tutorial opens the big panel (the game's steps, and every level that
# brings a kind: tools/levels/kinds.csv) and those that open the small one.
KIND_LEVELS = [8, 16, 36, 51, 66, 81, 101, 116, 131, 151, 171, 191, 211, 231, 251, 271, 291, 311, 331, 351, 371,
               391, 411, 431]
BIG_PANEL_LEVELS = sorted({1, 2, 5, 11, 18, 21, 24, 27, 28, 41, 44, 46, 56} | set(KIND_LEVELS))
SMALL_PANEL_LEVELS = [3, 4, 5, 6, 11, 12, 14, 24, 27, 41, 44]

# Column order of the language table.
LANGUAGES = ["English", "Simplified_Chinese", "French", "German", "Japanese", "Korean", "Spanish", "Portuguese",
             "Russian", "Thai", "Traditional_Chinese"]


TEXTS = {
    "GuideMaxTitle": ["How to play", "玩法教学", "Comment jouer", "So wird gespielt", "遊び方", "게임 방법",
                      "Cómo jugar", "Como jogar", "Как играть", "วิธีเล่น", "玩法教學"],
    "GuideMaxNext": ["Got it", "知道了", "Compris", "Verstanden", "わかった", "알겠어요", "Entendido", "Entendi",
                     "Понятно", "เข้าใจแล้ว", "知道了"],
    "GuideMaxRemark1": [
        "Drag to aim and release to shoot. Match 3 bubbles of one colour to pop them.",
        "拖动瞄准，松手发射。3个同色泡泡连在一起就会消除。",
        "Glisse pour viser, relâche pour tirer. Relie 3 bulles d'une couleur pour les éclater.",
        "Ziehen zum Zielen, loslassen zum Schießen. 3 gleichfarbige Blasen platzen.",
        "ドラッグでねらって、離して発射。同じ色を3つそろえると割れるよ。",
        "드래그해서 조준하고 손을 떼면 발사! 같은 색 3개를 맞추면 터져요.",
        "Arrastra para apuntar y suelta para disparar. Junta 3 burbujas del mismo color.",
        "Arraste para mirar e solte para atirar. Junte 3 bolhas da mesma cor.",
        "Тяни, чтобы прицелиться, отпусти для выстрела. Собери 3 пузыря одного цвета.",
        "ลากเพื่อเล็ง ปล่อยเพื่อยิง จับคู่ฟองสีเดียวกัน 3 ลูกเพื่อให้แตก",
        "拖動瞄準，鬆手發射。3個同色泡泡連在一起就會消除。"],
    "GuideMaxRemark2": [
        "Free the elves trapped in the bubbles to win the level.",
        "解救被困在泡泡里的小精灵，就能过关。",
        "Libère les elfes prisonniers des bulles pour gagner le niveau.",
        "Befreie die Elfen aus den Blasen, um das Level zu schaffen.",
        "バブルに閉じこめられた妖精を助けるとクリア！",
        "버블에 갇힌 요정들을 구하면 레벨 클리어!",
        "Libera a los elfos atrapados en las burbujas para ganar el nivel.",
        "Liberte os elfos presos nas bolhas para vencer o nível.",
        "Освободи эльфов из пузырей, чтобы пройти уровень.",
        "ช่วยเอลฟ์ที่ติดอยู่ในฟองเพื่อผ่านด่าน",
        "解救被困在泡泡裡的小精靈，就能過關。"],
    "GuideMaxRemark5": [
        "A full bucket holds a power. Tap it to put the power on your next bubble.",
        "装满的木桶拥有神奇力量，点击它，下一个泡泡就会获得这种力量。",
        "Un seau plein contient un pouvoir. Touche-le pour le donner à ta prochaine bulle.",
        "Ein voller Eimer hat eine Kraft. Tippe ihn an, um sie deiner nächsten Blase zu geben.",
        "いっぱいになったバケツには力があるよ。タップすると次のバブルに力が宿る。",
        "가득 찬 양동이에는 힘이 있어요. 탭하면 다음 버블에 힘이 실려요.",
        "Un cubo lleno guarda un poder. Tócalo para dárselo a tu próxima burbuja.",
        "Um balde cheio guarda um poder. Toque nele para passá-lo à próxima bolha.",
        "Полное ведро хранит силу. Нажми на него, чтобы передать её следующему пузырю.",
        "ถังที่เต็มมีพลังพิเศษ แตะเพื่อใส่พลังให้ฟองลูกถัดไป",
        "裝滿的木桶擁有神奇力量，點擊它，下一個泡泡就會獲得這種力量。"],
    "GuideMaxRemark11": [
        "Bubbles that fall into a bucket charge it. This bucket is full: tap it!",
        "掉进木桶的泡泡会为它充能。这个木桶满了，点它！",
        "Les bulles qui tombent dans un seau le chargent. Celui-ci est plein : touche-le !",
        "Blasen, die in einen Eimer fallen, laden ihn auf. Dieser ist voll: tippe ihn an!",
        "バケツに落ちたバブルで力がたまるよ。満タンになったらタップ！",
        "양동이에 떨어진 버블이 힘을 채워요. 가득 찼으니 탭하세요!",
        "Las burbujas que caen en un cubo lo cargan. ¡Este está lleno: tócalo!",
        "As bolhas que caem num balde o carregam. Este está cheio: toque nele!",
        "Пузыри, упавшие в ведро, заряжают его. Это ведро полное — нажми!",
        "ฟองที่ตกลงในถังจะชาร์จพลัง ถังนี้เต็มแล้ว แตะเลย!",
        "掉進木桶的泡泡會為它充能。這個木桶滿了，點它！"],
    "GuideMaxRemark18": [
        "Bubbles that lose their hold fall. Pop the ones above to drop many at once!",
        "失去支撑的泡泡会掉落。消除上方的泡泡，一次掉落一大片！",
        "Les bulles sans appui tombent. Éclate celles du dessus pour en faire tomber beaucoup !",
        "Blasen ohne Halt fallen. Lass die oberen platzen, damit viele auf einmal fallen!",
        "支えを失ったバブルは落ちるよ。上を割ってまとめて落とそう！",
        "붙잡을 곳이 없는 버블은 떨어져요. 위쪽을 터뜨려 한꺼번에 떨어뜨려요!",
        "Las burbujas sin apoyo caen. ¡Explota las de arriba para tirar muchas a la vez!",
        "Bolhas sem apoio caem. Estoure as de cima para derrubar muitas de uma vez!",
        "Пузыри без опоры падают. Лопни верхние, чтобы сбросить много сразу!",
        "ฟองที่ไม่มีที่ยึดจะร่วง ยิงฟองด้านบนให้ร่วงทีละเยอะ ๆ!",
        "失去支撐的泡泡會掉落。消除上方的泡泡，一次掉落一大片！"],
    "GuideMaxRemark21": [
        "Stuck? Tap the bomb to blast the bubbles around where it lands.",
        "遇到难关？点击炸弹，炸掉落点周围的泡泡。",
        "Bloqué ? Touche la bombe pour faire exploser les bulles autour de son impact.",
        "Festgefahren? Tippe die Bombe an, sie sprengt die Blasen um ihren Einschlag.",
        "困ったら爆弾をタップ！着地点のまわりのバブルを吹き飛ばすよ。",
        "막혔나요? 폭탄을 탭하면 떨어진 곳 주변 버블이 터져요.",
        "¿Atascado? Toca la bomba para volar las burbujas donde caiga.",
        "Travou? Toque na bomba para explodir as bolhas onde ela cair.",
        "Застрял? Нажми на бомбу — она взорвёт пузыри вокруг места попадания.",
        "ติดอยู่ใช่ไหม? แตะระเบิดเพื่อระเบิดฟองรอบจุดที่ตก",
        "遇到難關？點擊炸彈，炸掉落點周圍的泡泡。"],
    "GuideMaxRemark24": [
        "Catch falling bubbles to fill the buckets, then tap a full bucket for its power.",
        "接住掉落的泡泡来装满木桶，再点击装满的木桶使用它的力量。",
        "Attrape les bulles qui tombent pour remplir les seaux, puis touche un seau plein.",
        "Fange fallende Blasen, um die Eimer zu füllen, und tippe dann einen vollen an.",
        "落ちるバブルでバケツをいっぱいにして、満タンのバケツをタップ！",
        "떨어지는 버블로 양동이를 채우고, 가득 찬 양동이를 탭하세요.",
        "Atrapa las burbujas que caen para llenar los cubos y toca uno lleno.",
        "Pegue as bolhas que caem para encher os baldes e toque num balde cheio.",
        "Лови падающие пузыри, чтобы наполнить вёдра, и нажми на полное ведро.",
        "รับฟองที่ร่วงลงมาให้ถังเต็ม แล้วแตะถังที่เต็มเพื่อใช้พลัง",
        "接住掉落的泡泡來裝滿木桶，再點擊裝滿的木桶使用它的力量。"],
    "GuideMaxRemark27": [
        "Every bucket has its own power: lightning, fire and wood. Try them all!",
        "每个木桶都有自己的力量：闪电、火焰和木头。都试试吧！",
        "Chaque seau a son pouvoir : foudre, feu et bois. Essaie-les tous !",
        "Jeder Eimer hat seine Kraft: Blitz, Feuer und Holz. Probiere alle aus!",
        "バケツごとに力がちがうよ：かみなり、ほのお、木。ぜんぶ試そう！",
        "양동이마다 힘이 달라요: 번개, 불, 나무. 모두 써 보세요!",
        "Cada cubo tiene su poder: rayo, fuego y madera. ¡Pruébalos todos!",
        "Cada balde tem seu poder: raio, fogo e madeira. Experimente todos!",
        "У каждого ведра своя сила: молния, огонь и дерево. Попробуй все!",
        "แต่ละถังมีพลังของตัวเอง: สายฟ้า ไฟ และไม้ ลองใช้ให้ครบ!",
        "每個木桶都有自己的力量：閃電、火焰和木頭。都試試吧！"],
    "GuideMaxRemark28": [
        "A third ready bubble gives you more choice for every shot.",
        "第三个待发泡泡让你每次发射都有更多选择。",
        "Une troisième bulle prête t'offre plus de choix à chaque tir.",
        "Eine dritte Blase im Vorrat gibt dir bei jedem Schuss mehr Auswahl.",
        "3つ目の待機バブルで、発射のたびに選べる色が増えるよ。",
        "세 번째 대기 버블로 매번 더 많이 고를 수 있어요.",
        "Una tercera burbuja preparada te da más opciones en cada disparo.",
        "Uma terceira bolha pronta dá mais escolha a cada tiro.",
        "Третий пузырь в запасе даёт больше выбора при каждом выстреле.",
        "ฟองสำรองลูกที่สามช่วยให้เลือกได้มากขึ้นทุกครั้งที่ยิง",
        "第三個待發泡泡讓你每次發射都有更多選擇。"],
    "GuideMaxRemark41": [
        "Fill the bucket with falling bubbles to use its power again and again.",
        "用掉落的泡泡装满木桶，就能一次又一次使用它的力量。",
        "Remplis le seau avec les bulles qui tombent pour réutiliser son pouvoir.",
        "Fülle den Eimer mit fallenden Blasen, um seine Kraft immer wieder zu nutzen.",
        "落ちるバブルでバケツを満タンにすれば、何度でも力を使えるよ。",
        "떨어지는 버블로 양동이를 채우면 힘을 계속 쓸 수 있어요.",
        "Llena el cubo con burbujas que caen para usar su poder una y otra vez.",
        "Encha o balde com bolhas que caem para usar o poder de novo e de novo.",
        "Наполняй ведро падающими пузырями, чтобы снова и снова пользоваться его силой.",
        "เติมถังด้วยฟองที่ร่วงลงมาเพื่อใช้พลังได้ซ้ำแล้วซ้ำอีก",
        "用掉落的泡泡裝滿木桶，就能一次又一次使用它的力量。"],
    "GuideMaxRemark44": [
        "Four buckets, four powers: lightning, fire, wood and ice.",
        "四个木桶，四种力量：闪电、火焰、木头和冰。",
        "Quatre seaux, quatre pouvoirs : foudre, feu, bois et glace.",
        "Vier Eimer, vier Kräfte: Blitz, Feuer, Holz und Eis.",
        "4つのバケツに4つの力：かみなり、ほのお、木、こおり。",
        "양동이 네 개, 힘 네 가지: 번개, 불, 나무, 얼음.",
        "Cuatro cubos, cuatro poderes: rayo, fuego, madera y hielo.",
        "Quatro baldes, quatro poderes: raio, fogo, madeira e gelo.",
        "Четыре ведра — четыре силы: молния, огонь, дерево и лёд.",
        "สี่ถัง สี่พลัง: สายฟ้า ไฟ ไม้ และน้ำแข็ง",
        "四個木桶，四種力量：閃電、火焰、木頭和冰。"],
    "GuideMaxRemark46": [
        "The magic sword cuts straight through a whole line of bubbles.",
        "魔法剑能笔直地劈开一整排泡泡。",
        "L'épée magique tranche tout droit une ligne entière de bulles.",
        "Das Zauberschwert schneidet geradewegs durch eine ganze Blasenreihe.",
        "魔法の剣はバブルの列をまっすぐ切りさくよ。",
        "마법 검은 버블 한 줄을 곧장 베어 버려요.",
        "La espada mágica atraviesa en línea recta toda una fila de burbujas.",
        "A espada mágica corta em linha reta uma fileira inteira de bolhas.",
        "Волшебный меч разрубает целый ряд пузырей по прямой.",
        "ดาบวิเศษฟันทะลุฟองเป็นแนวตรงทั้งแถว",
        "魔法劍能筆直地劈開一整排泡泡。"],
    "GuideMaxRemark56": [
        "Tap the magic elf: it helps you with the trickiest shots.",
        "点击魔法精灵，它会帮你打出最难的一击。",
        "Touche l'elfe magique : il t'aide pour les tirs les plus difficiles.",
        "Tippe die Zauberelfe an: Sie hilft dir bei den kniffligsten Schüssen.",
        "魔法の妖精をタップ！むずかしいショットを助けてくれるよ。",
        "마법 요정을 탭하세요. 어려운 샷을 도와줘요.",
        "Toca al elfo mágico: te ayuda con los disparos más difíciles.",
        "Toque no elfo mágico: ele ajuda nos tiros mais difíceis.",
        "Нажми на волшебного эльфа — он поможет с самыми трудными выстрелами.",
        "แตะเอลฟ์วิเศษ แล้วมันจะช่วยยิงลูกที่ยากที่สุด",
        "點擊魔法精靈，它會幫你打出最難的一擊。"],
    "GuideMin1Remark3": [
        "Tap here to swap your bubbles.", "点击这里交换泡泡。", "Touche ici pour échanger tes bulles.",
        "Tippe hier, um deine Blasen zu tauschen.", "ここをタップしてバブルを入れかえよう。",
        "여기를 탭해 버블을 바꿔요.", "Toca aquí para cambiar tus burbujas.", "Toque aqui para trocar as bolhas.",
        "Нажми сюда, чтобы поменять пузыри.", "แตะตรงนี้เพื่อสลับฟอง", "點擊這裡交換泡泡。"],
    "GuideMin1Remark4": [
        "Bounce your shot off the wall!", "让泡泡碰墙反弹！", "Fais rebondir ta bulle sur le mur !",
        "Lass deinen Schuss von der Wand abprallen!", "壁に当てて跳ね返そう！", "벽에 튕겨서 쏴 보세요!",
        "¡Haz rebotar tu disparo en la pared!", "Faça o tiro quicar na parede!", "Отрази выстрел от стены!",
        "ยิงให้เด้งกำแพง!", "讓泡泡碰牆反彈！"],
    "GuideMin1Remark5": [
        "Drop bubbles into the buckets below.", "让泡泡掉进下方的木桶。", "Fais tomber des bulles dans les seaux.",
        "Lass Blasen in die Eimer unten fallen.", "バブルを下のバケツに落とそう。", "버블을 아래 양동이에 떨어뜨려요.",
        "Deja caer burbujas en los cubos de abajo.", "Derrube bolhas nos baldes lá embaixo.",
        "Сбрасывай пузыри в вёдра внизу.", "ทำให้ฟองร่วงลงถังด้านล่าง", "讓泡泡掉進下方的木桶。"],
    "GuideMin2Remark5": [
        "The bucket is full. Tap it!", "木桶满了，点击它！", "Le seau est plein. Touche-le !",
        "Der Eimer ist voll. Tippe ihn an!", "バケツが満タン！タップしよう！", "양동이가 가득 찼어요. 탭하세요!",
        "El cubo está lleno. ¡Tócalo!", "O balde está cheio. Toque nele!", "Ведро полное. Нажми на него!",
        "ถังเต็มแล้ว แตะเลย!", "木桶滿了，點擊它！"],
    "GuideMin1Remark6": [
        "Drop many bubbles at once for a big score!", "一次掉落很多泡泡，得分更高！",
        "Fais tomber beaucoup de bulles d'un coup pour un gros score !",
        "Lass viele Blasen auf einmal fallen für viele Punkte!", "まとめて落とすと高得点！",
        "한 번에 많이 떨어뜨리면 고득점!", "¡Tira muchas burbujas a la vez para sumar más puntos!",
        "Derrube muitas bolhas de uma vez para pontuar mais!", "Сбрось много пузырей разом — получишь больше очков!",
        "ทำให้ฟองร่วงทีละเยอะ ๆ เพื่อคะแนนสูง!", "一次掉落很多泡泡，得分更高！"],
    "GuideMin1Remark11": [
        "Fill a bucket with falling bubbles.", "用掉落的泡泡装满木桶。", "Remplis un seau avec les bulles qui tombent.",
        "Fülle einen Eimer mit fallenden Blasen.", "落ちるバブルでバケツをいっぱいにしよう。",
        "떨어지는 버블로 양동이를 채워요.", "Llena un cubo con burbujas que caen.", "Encha um balde com bolhas que caem.",
        "Наполни ведро падающими пузырями.", "เติมถังด้วยฟองที่ร่วงลงมา", "用掉落的泡泡裝滿木桶。"],
    "GuideMin1Remark12": [
        "Pop the bubbles that hold the others up.", "消除托住其他泡泡的那几个。",
        "Éclate les bulles qui retiennent les autres.", "Lass die Blasen platzen, die die anderen halten.",
        "ほかを支えているバブルを割ろう。", "다른 버블을 붙잡고 있는 버블을 터뜨려요.",
        "Explota las burbujas que sujetan a las demás.", "Estoure as bolhas que seguram as outras.",
        "Лопни пузыри, на которых держатся остальные.", "ยิงฟองที่ยึดฟองอื่นไว้", "消除托住其他泡泡的那幾個。"],
    "GuideMin1Remark14": [
        "Tap the glowing buckets to use their powers.", "点击发光的木桶，使用它们的力量。",
        "Touche les seaux brillants pour utiliser leurs pouvoirs.", "Tippe die leuchtenden Eimer an, um ihre Kräfte zu nutzen.",
        "光っているバケツをタップして力を使おう。", "빛나는 양동이를 탭해 힘을 써요.",
        "Toca los cubos brillantes para usar sus poderes.", "Toque nos baldes brilhantes para usar seus poderes.",
        "Нажми на светящиеся вёдра, чтобы применить их силу.", "แตะถังที่เรืองแสงเพื่อใช้พลัง",
        "點擊發光的木桶，使用它們的力量。"],
    "GuideMin1Remark24": [
        "Shoot to drop bubbles into the buckets.", "发射泡泡，让它们掉进木桶。",
        "Tire pour faire tomber des bulles dans les seaux.", "Schieße, damit Blasen in die Eimer fallen.",
        "発射してバブルをバケツに落とそう。", "쏴서 버블을 양동이에 떨어뜨려요.",
        "Dispara para que caigan burbujas en los cubos.", "Atire para derrubar bolhas nos baldes.",
        "Стреляй, чтобы пузыри падали в вёдра.", "ยิงเพื่อให้ฟองร่วงลงถัง", "發射泡泡，讓它們掉進木桶。"],
    "GuideMin1Remark27": [
        "Tap each glowing bucket.", "依次点击每个发光的木桶。", "Touche chaque seau brillant.",
        "Tippe jeden leuchtenden Eimer an.", "光っているバケツを1つずつタップしよう。", "빛나는 양동이를 하나씩 탭해요.",
        "Toca cada cubo brillante.", "Toque em cada balde brilhante.", "Нажми на каждое светящееся ведро.",
        "แตะถังที่เรืองแสงทีละใบ", "依次點擊每個發光的木桶。"],
    "GuideMin1Remark41": [
        "Fill the bucket with falling bubbles.", "用掉落的泡泡装满这个木桶。", "Remplis le seau avec les bulles qui tombent.",
        "Fülle den Eimer mit fallenden Blasen.", "落ちるバブルでバケツを満タンにしよう。", "떨어지는 버블로 양동이를 채워요.",
        "Llena el cubo con burbujas que caen.", "Encha o balde com bolhas que caem.", "Наполни ведро падающими пузырями.",
        "เติมถังใบนี้ด้วยฟองที่ร่วงลงมา", "用掉落的泡泡裝滿這個木桶。"],
    "GuideMin1Remark44": [
        "Tap each glowing bucket to try its power.", "点击每个发光的木桶，试试它的力量。",
        "Touche chaque seau brillant pour essayer son pouvoir.", "Tippe jeden leuchtenden Eimer an und probiere seine Kraft.",
        "光っているバケツをタップして力を試そう。", "빛나는 양동이를 탭해 힘을 시험해 봐요.",
        "Toca cada cubo brillante para probar su poder.", "Toque em cada balde brilhante para testar o poder.",
        "Нажми на каждое светящееся ведро и испытай его силу.", "แตะถังที่เรืองแสงแต่ละใบเพื่อลองพลัง",
        "點擊每個發光的木桶，試試它的力量。"],
    "GuideMinBossRemark": [
        "Hit the boss with your bubbles! Tap to begin.", "用泡泡打败首领！点击开始。",
        "Frappe le boss avec tes bulles ! Touche pour commencer.", "Triff den Boss mit deinen Blasen! Tippe zum Start.",
        "バブルでボスをやっつけよう！タップしてスタート。", "버블로 보스를 맞혀요! 탭해서 시작하세요.",
        "¡Golpea al jefe con tus burbujas! Toca para empezar.", "Acerte o chefe com suas bolhas! Toque para começar.",
        "Бей босса пузырями! Нажми, чтобы начать.", "ยิงฟองใส่บอส! แตะเพื่อเริ่ม",
        "用泡泡打敗首領！點擊開始。"],
}
# The big guide panel of each level that brings a kind or overlay: what it is and what to do with it.
KIND_GUIDES = {
    8: ("aim", [
        "The long aim line shows where your shot will bounce and land.",
        "超长瞄准线会显示泡泡的反弹路线和落点。",
        "La longue ligne de visée montre où ta bulle rebondit et se pose.",
        "Die lange Ziellinie zeigt, wo dein Schuss abprallt und landet.",
        "長いガイド線で、跳ね返りと着地点が見えるよ。",
        "긴 조준선으로 튕기는 길과 떨어질 곳을 볼 수 있어요.",
        "La línea de mira larga muestra dónde rebota y cae tu disparo.",
        "A linha de mira longa mostra onde o tiro quica e para.",
        "Длинная линия прицела показывает, куда отскочит и попадёт выстрел.",
        "เส้นเล็งยาวจะบอกว่าฟองจะเด้งและตกที่ไหน",
        "超長瞄準線會顯示泡泡的反彈路線和落點。"]),
    16: ("chain", [
        "Chained bubbles don't pop in a match: the first match only breaks the chain. Match them again!",
        "被锁链锁住的泡泡第一次消除只会打断锁链，再消除一次才会破掉！",
        "Les bulles enchaînées ne s'éclatent pas : le premier groupe brise la chaîne. Recommence !",
        "Angekettete Blasen platzen nicht: Der erste Treffer sprengt nur die Kette. Triff sie noch einmal!",
        "鎖つきバブルは1回目でくさりが外れるだけ。もう一度そろえて割ろう！",
        "사슬에 묶인 버블은 처음엔 사슬만 풀려요. 한 번 더 맞춰서 터뜨려요!",
        "Las burbujas encadenadas no estallan: la primera vez solo se rompe la cadena. ¡Otra vez!",
        "Bolhas acorrentadas não estouram: a primeira vez só quebra a corrente. De novo!",
        "Пузыри в цепях не лопаются: первый раз рвётся только цепь. Собери их ещё раз!",
        "ฟองที่ติดโซ่จะยังไม่แตก ครั้งแรกแค่โซ่ขาด ยิงจับคู่อีกครั้ง!",
        "被鎖鏈鎖住的泡泡第一次消除只會打斷鎖鏈，再消除一次才會破掉！"]),
    36: ("colour_changer", [
        "Rainbow bubbles take a new colour after every shot. Wait for the colour you need!",
        "彩虹泡泡每次发射后都会换颜色，等它变成你需要的颜色！",
        "Les bulles arc-en-ciel changent de couleur à chaque tir. Attends la bonne couleur !",
        "Regenbogenblasen wechseln nach jedem Schuss die Farbe. Warte auf die passende!",
        "にじバブルは1発ごとに色が変わるよ。ほしい色になるのを待とう！",
        "무지개 버블은 쏠 때마다 색이 바뀌어요. 필요한 색이 될 때를 노려요!",
        "Las burbujas arcoíris cambian de color tras cada disparo. ¡Espera el color que necesitas!",
        "Bolhas arco-íris mudam de cor a cada tiro. Espere a cor de que precisa!",
        "Радужные пузыри меняют цвет после каждого выстрела. Дождись нужного!",
        "ฟองสายรุ้งเปลี่ยนสีทุกครั้งที่ยิง รอให้เป็นสีที่ต้องการ!",
        "彩虹泡泡每次發射後都會換顏色，等它變成你需要的顏色！"]),
    51: ("big_elf", [
        "A big elf fills seven cells. Pop any bubble of it, or drop it, to free it!",
        "大精灵占了七个格子。消除它的任意一格或让它掉落，就能救出它！",
        "Un grand elfe occupe sept cases. Éclate une de ses bulles ou fais-le tomber pour le libérer !",
        "Ein großer Elf füllt sieben Felder. Triff eine davon oder lass ihn fallen, um ihn zu befreien!",
        "大きな妖精は7マス分。どこか1つを割るか落とせば助けられるよ！",
        "큰 요정은 일곱 칸을 차지해요. 한 칸만 터뜨리거나 떨어뜨리면 구출돼요!",
        "Un elfo grande ocupa siete casillas. ¡Explota una o hazlo caer para liberarlo!",
        "Um elfo grande ocupa sete casas. Estoure uma delas ou derrube-o para libertá-lo!",
        "Большой эльф занимает семь клеток. Лопни любую или урони его, чтобы освободить!",
        "เอลฟ์ตัวใหญ่กินพื้นที่เจ็ดช่อง ยิงช่องใดก็ได้หรือทำให้ร่วงเพื่อช่วยมัน!",
        "大精靈佔了七個格子。消除它的任意一格或讓它掉落，就能救出它！"]),
    66: ("stone", [
        "Stones never pop in a match. Clear the bubbles they hang from and they fall!",
        "石头泡泡无法消除，消掉它上面挂着的泡泡，让它掉下来！",
        "Les pierres ne s'éclatent jamais. Retire les bulles qui les tiennent et elles tombent !",
        "Steine platzen nie. Entferne die Blasen, an denen sie hängen, dann fallen sie!",
        "石はそろえても割れないよ。支えているバブルを消して落とそう！",
        "돌은 맞춰도 터지지 않아요. 매달린 버블을 없애서 떨어뜨려요!",
        "Las piedras nunca estallan. ¡Quita las burbujas que las sujetan y caerán!",
        "Pedras nunca estouram. Tire as bolhas que as seguram e elas caem!",
        "Камни не лопаются. Убери пузыри, на которых они висят, и они упадут!",
        "หินจะไม่แตก ยิงฟองที่มันห้อยอยู่ออก แล้วมันจะร่วง!",
        "石頭泡泡無法消除，消掉它上面掛著的泡泡，讓它掉下來！"]),
    81: ("lock", [
        "A locked elf keeps its lock until a match beside it breaks it. Then free the elf!",
        "被锁住的精灵要先在旁边消除泡泡打开锁，再把它救出来！",
        "Un elfe cadenassé garde son cadenas jusqu'à un groupe éclaté à côté. Ensuite, libère-le !",
        "Ein verschlossener Elf bleibt zu, bis daneben etwas platzt. Dann befreie ihn!",
        "カギつきの妖精は、となりでバブルを割るとカギが外れるよ。それから助けよう！",
        "자물쇠가 걸린 요정은 옆에서 버블을 터뜨려야 풀려요. 그다음 구해요!",
        "Un elfo con candado lo conserva hasta que estalla algo a su lado. ¡Luego libéralo!",
        "Um elfo trancado só se solta quando algo estoura ao lado. Depois liberte-o!",
        "Замок на эльфе снимется, когда рядом лопнут пузыри. Потом освободи эльфа!",
        "เอลฟ์ที่ติดกุญแจต้องยิงฟองข้าง ๆ ให้กุญแจหลุดก่อน แล้วค่อยช่วยมัน!",
        "被鎖住的精靈要先在旁邊消除泡泡打開鎖，再把它救出來！"]),
    116: ("extra_shots", [
        "Bubbles with a plus give you 3 more shots when you pop or drop them!",
        "带加号的泡泡被消除或掉落时，你会多得3次发射！",
        "Les bulles avec un plus te donnent 3 tirs de plus quand tu les éclates ou les fais tomber !",
        "Blasen mit Plus geben dir 3 Schüsse mehr, wenn sie platzen oder fallen!",
        "プラスつきバブルを割るか落とすと、発射が3回ふえるよ！",
        "플러스 버블을 터뜨리거나 떨어뜨리면 발사가 3번 늘어요!",
        "¡Las burbujas con un más te dan 3 disparos extra al explotarlas o tirarlas!",
        "Bolhas com um mais dão 3 tiros extras quando estouram ou caem!",
        "Пузыри с плюсом дают 3 выстрела, когда лопаются или падают!",
        "ฟองที่มีเครื่องหมายบวกให้ยิงเพิ่ม 3 ครั้งเมื่อแตกหรือร่วง!",
        "帶加號的泡泡被消除或掉落時，你會多得3次發射！"]),
    131: ("pass_through", [
        "Bubbles go straight through ghost bubbles and pop them on the way!",
        "泡泡会直接穿过幽灵泡泡，并顺路把它打破！",
        "Tes tirs traversent les bulles fantômes et les éclatent au passage !",
        "Schüsse fliegen durch Geisterblasen hindurch und lassen sie platzen!",
        "おばけバブルは通りぬけて、通りすがりに割れるよ！",
        "유령 버블은 그냥 통과하면서 터뜨려요!",
        "¡Los disparos atraviesan las burbujas fantasma y las explotan al pasar!",
        "Os tiros atravessam bolhas-fantasma e as estouram no caminho!",
        "Выстрел пролетает сквозь призрачные пузыри и лопает их по пути!",
        "ฟองที่ยิงจะทะลุฟองผีและทำให้มันแตกระหว่างทาง!",
        "泡泡會直接穿過幽靈泡泡，並順路把它打破！"]),
    151: ("mirror", [
        "A mirror bubble copies the colour of a group popped next to it. Use it to grow your next match!",
        "镜子泡泡会变成旁边被消除的泡泡的颜色，用它来连出下一组！",
        "Une bulle miroir prend la couleur d'un groupe éclaté à côté. Sers-t'en pour le groupe suivant !",
        "Eine Spiegelblase nimmt die Farbe einer Gruppe an, die daneben platzt. Nutze das!",
        "かがみバブルは、となりで割れたバブルの色になるよ。次のそろえに使おう！",
        "거울 버블은 옆에서 터진 버블의 색으로 바뀌어요. 다음 짝맞추기에 써요!",
        "Una burbuja espejo copia el color del grupo que estalla a su lado. ¡Aprovéchala!",
        "Uma bolha-espelho copia a cor do grupo que estoura ao lado. Aproveite!",
        "Зеркальный пузырь берёт цвет группы, лопнувшей рядом. Используй это!",
        "ฟองกระจกจะเปลี่ยนเป็นสีของกลุ่มที่แตกข้าง ๆ ใช้มันต่อกลุ่มถัดไป!",
        "鏡子泡泡會變成旁邊被消除的泡泡的顏色，用它來連出下一組！"]),
    171: ("soft", [
        "Soap bubbles burst when a shot lands right next to them. Clear the way to the elves!",
        "肥皂泡泡只要有泡泡落在旁边就会破掉，快开出一条路！",
        "Les bulles de savon éclatent dès qu'un tir se pose à côté. Ouvre le chemin vers les elfes !",
        "Seifenblasen platzen, sobald daneben ein Schuss landet. Mach den Weg frei!",
        "シャボンバブルは、となりにバブルがくっつくと割れるよ。道をひらこう！",
        "비눗방울 버블은 옆에 버블이 붙으면 터져요. 요정에게 가는 길을 열어요!",
        "Las pompas estallan cuando un disparo cae a su lado. ¡Abre camino hacia los elfos!",
        "Bolhas de sabão estouram quando um tiro para ao lado. Abra caminho!",
        "Мыльные пузыри лопаются, когда рядом приземляется выстрел. Расчисти путь!",
        "ฟองสบู่จะแตกเมื่อมีฟองมาติดข้าง ๆ เปิดทางไปหาเอลฟ์!",
        "肥皂泡泡只要有泡泡落在旁邊就會破掉，快開出一條路！"]),
    191: ("fire_lightning", [
        "Fire burns the bubbles around it; lightning clears its whole row. Pop them beside the elves!",
        "火焰泡泡会烧掉周围的泡泡，闪电泡泡会清除整行。在精灵旁边引爆它们！",
        "Le feu brûle les bulles autour ; l'éclair vide toute sa rangée. Fais-les éclater près des elfes !",
        "Feuer verbrennt die Blasen ringsum, Blitz räumt die ganze Reihe. Zünde sie bei den Elfen!",
        "ほのおはまわりを燃やし、かみなりは横一列を消すよ。妖精のそばで使おう！",
        "불꽃은 주변을 태우고 번개는 한 줄을 없애요. 요정 옆에서 터뜨려요!",
        "El fuego quema las burbujas cercanas; el rayo limpia su fila. ¡Explótalos junto a los elfos!",
        "O fogo queima as bolhas em volta; o raio limpa a fileira. Estoure-os perto dos elfos!",
        "Огонь сжигает пузыри вокруг, молния очищает весь ряд. Взрывай их рядом с эльфами!",
        "ไฟเผาฟองรอบ ๆ สายฟ้าล้างทั้งแถว จุดมันใกล้เอลฟ์!",
        "火焰泡泡會燒掉周圍的泡泡，閃電泡泡會清除整行。在精靈旁邊引爆它們！"]),
    211: ("ice_wood", [
        "Ice freezes and breaks its neighbours; wood clears the bubbles straight above it. Use wood below an elf!",
        "冰冻泡泡会冻碎周围的泡泡，木头泡泡会清除正上方的泡泡。在精灵下方用木头！",
        "La glace brise ses voisines ; le bois vide les bulles juste au-dessus. Sers-toi du bois sous un elfe !",
        "Eis zersprengt die Nachbarn, Holz räumt die Blasen genau darüber. Holz unter einem Elfen hilft!",
        "こおりはとなりをこわし、木は真上のバブルを消すよ。妖精の下の木をねらおう！",
        "얼음은 이웃을 깨고 나무는 바로 위 버블을 없애요. 요정 아래 나무를 노려요!",
        "El hielo rompe a sus vecinas; la madera limpia las de encima. ¡Usa la madera bajo un elfo!",
        "O gelo quebra as vizinhas; a madeira limpa as de cima. Use a madeira sob um elfo!",
        "Лёд разбивает соседей, дерево убирает пузыри прямо над собой. Бей дерево под эльфом!",
        "น้ำแข็งทำให้ฟองข้าง ๆ แตก ไม้ล้างฟองที่อยู่เหนือมัน ใช้ไม้ใต้เอลฟ์!",
        "冰凍泡泡會凍碎周圍的泡泡，木頭泡泡會清除正上方的泡泡。在精靈下方用木頭！"]),
    231: ("dye", [
        "Land a shot next to a paint bubble and it paints the bubbles around in your shot's colour!",
        "把泡泡射到颜料泡泡旁边，它会把周围的泡泡染成你发射的颜色！",
        "Pose un tir à côté d'une bulle de peinture : elle peint ses voisines de la couleur de ton tir !",
        "Landet ein Schuss neben einer Farbblase, färbt sie ihre Umgebung in der Farbe deines Schusses!",
        "ペンキバブルのとなりに撃つと、まわりが撃った色にぬりかわるよ！",
        "물감 버블 옆에 쏘면 주변 버블이 쏜 색으로 칠해져요!",
        "¡Dispara junto a una burbuja de pintura y pintará las de alrededor con tu color!",
        "Atire ao lado de uma bolha de tinta e ela pinta as vizinhas com a cor do seu tiro!",
        "Попади рядом с пузырём-краской, и он перекрасит соседей в цвет выстрела!",
        "ยิงข้างฟองสี แล้วมันจะทาฟองรอบ ๆ เป็นสีที่คุณยิง!",
        "把泡泡射到顏料泡泡旁邊，它會把周圍的泡泡染成你發射的顏色！"]),
    251: ("spider", [
        "Every third shot the spider throws its web on a bubble, and webbed bubbles won't match. Drop the spider!",
        "每发射三次，蜘蛛就会向泡泡吐丝，被蛛网缠住的泡泡无法消除。把蜘蛛打下来！",
        "Tous les trois tirs, l'araignée tisse sa toile sur une bulle, qui ne s'éclate plus. Fais-la tomber !",
        "Alle drei Schüsse spinnt die Spinne eine Blase ein, die dann nicht mehr platzt. Hol sie runter!",
        "3発ごとにクモが糸を出し、糸のついたバブルはそろわないよ。クモを落とそう！",
        "세 번 쏠 때마다 거미가 거미줄을 쳐서 그 버블은 맞출 수 없어요. 거미를 떨어뜨려요!",
        "Cada tres disparos la araña teje su red sobre una burbuja, que ya no estalla. ¡Tírala!",
        "A cada três tiros a aranha tece uma teia numa bolha, que não estoura mais. Derrube-a!",
        "Каждый третий выстрел паук опутывает пузырь, и тот не собирается. Сбей паука!",
        "ทุกการยิงครั้งที่สาม แมงมุมจะพ่นใยใส่ฟอง ฟองที่ติดใยจะจับคู่ไม่ได้ ทำให้แมงมุมร่วง!",
        "每發射三次，蜘蛛就會向泡泡吐絲，被蛛網纏住的泡泡無法消除。把蜘蛛打下來！"]),
    271: ("dots", [
        "When a bubble with a sparkle pops, the sparkle flies off and pops another bubble for you!",
        "带星光的泡泡被消除时，星光会飞出去帮你再打破一个泡泡！",
        "Quand une bulle étincelante éclate, l'étincelle s'envole et éclate une autre bulle pour toi !",
        "Platzt eine funkelnde Blase, fliegt der Funke los und lässt eine weitere platzen!",
        "キラキラバブルを割ると、キラキラが飛んでべつのバブルを割ってくれるよ！",
        "반짝이 버블을 터뜨리면 반짝이가 날아가 다른 버블을 터뜨려 줘요!",
        "¡Cuando estalla una burbuja con destello, el destello vuela y explota otra por ti!",
        "Quando uma bolha com brilho estoura, o brilho voa e estoura outra para você!",
        "Когда лопается пузырь с искрой, искра летит и лопает ещё один!",
        "เมื่อฟองที่มีประกายแตก ประกายจะบินไปทำให้อีกฟองแตก!",
        "帶星光的泡泡被消除時，星光會飛出去幫你再打破一個泡泡！"]),
    291: ("spike", [
        "Don't land next to a spike: the shot is lost! Drop spikes by clearing what holds them.",
        "不要把泡泡射到尖刺旁边，那一发会被毁掉！消掉支撑它的泡泡，让尖刺掉下来。",
        "Ne te pose pas à côté d'un pic : le tir est perdu ! Fais tomber les pics en retirant leurs appuis.",
        "Lande nicht neben einem Stachel, sonst ist der Schuss weg! Lass Stacheln fallen.",
        "トゲのとなりにくっつくと、その1発は消えちゃう！支えを消してトゲを落とそう。",
        "가시 옆에 붙으면 그 한 발은 사라져요! 받침을 없애서 가시를 떨어뜨려요.",
        "¡No caigas junto a un pincho: pierdes el disparo! Tira los pinchos quitando lo que los sujeta.",
        "Não pare ao lado de um espinho: o tiro se perde! Derrube os espinhos tirando o apoio.",
        "Не попадай рядом с шипом — выстрел пропадёт! Сбрасывай шипы, убрав опору.",
        "อย่ายิงไปติดข้างหนาม ลูกนั้นจะหายไป! ยิงฟองที่ยึดหนามให้มันร่วง",
        "不要把泡泡射到尖刺旁邊，那一發會被毀掉！消掉支撐它的泡泡，讓尖刺掉下來。"]),
    311: ("doors", [
        "Doors open and close with every shot. An elf behind a closed door can't be matched: wait for it to open!",
        "门每发射一次就会开关一次。关着门的精灵无法消除，等门打开再出手！",
        "Les portes s'ouvrent et se ferment à chaque tir. Attends qu'elle s'ouvre pour atteindre l'elfe !",
        "Türen öffnen und schließen sich mit jedem Schuss. Warte, bis die Tür vor dem Elfen offen ist!",
        "ドアは1発ごとに開いたり閉じたりするよ。閉じている間はそろわないので、開くのを待とう！",
        "문은 쏠 때마다 열리고 닫혀요. 닫힌 문 뒤 요정은 맞출 수 없으니 열릴 때를 노려요!",
        "Las puertas se abren y cierran con cada disparo. ¡Espera a que se abra para llegar al elfo!",
        "As portas abrem e fecham a cada tiro. Espere a porta abrir para alcançar o elfo!",
        "Двери открываются и закрываются с каждым выстрелом. Жди, пока дверь к эльфу откроется!",
        "ประตูจะเปิดปิดทุกครั้งที่ยิง เอลฟ์หลังประตูที่ปิดจับคู่ไม่ได้ รอให้ประตูเปิด!",
        "門每發射一次就會開關一次。關著門的精靈無法消除，等門打開再出手！"]),
    331: ("random_dye", [
        "When a paint pot pops, it splashes one new colour over the bubbles around it!",
        "颜料罐被消除时，会把周围的泡泡泼成同一种新颜色！",
        "Quand un pot de peinture éclate, il éclabousse ses voisines d'une même nouvelle couleur !",
        "Platzt ein Farbtopf, bespritzt er die Blasen ringsum mit einer neuen Farbe!",
        "ペンキのつぼを割ると、まわりのバブルが同じ新しい色にそまるよ！",
        "물감 통이 터지면 주변 버블이 한 가지 새 색으로 물들어요!",
        "¡Cuando estalla un bote de pintura, salpica un mismo color nuevo a su alrededor!",
        "Quando um pote de tinta estoura, ele espalha uma nova cor nas bolhas ao redor!",
        "Лопнувшая банка краски заливает соседей одним новым цветом!",
        "เมื่อกระป๋องสีแตก มันจะสาดสีใหม่สีเดียวใส่ฟองรอบ ๆ!",
        "顏料罐被消除時，會把周圍的泡泡潑成同一種新顏色！"]),
    351: ("bucket_filler", [
        "A bucket bubble points at one of your buckets. Pop it and that bucket fills up at once!",
        "木桶泡泡指向你的一个木桶，消除它，那个木桶立刻装满！",
        "Une bulle seau montre un de tes seaux. Éclate-la et ce seau se remplit d'un coup !",
        "Eine Eimerblase zeigt auf einen deiner Eimer. Lass sie platzen, und er ist sofort voll!",
        "バケツバブルはきみのバケツを1つ指しているよ。割るとそのバケツがすぐ満タン！",
        "양동이 버블은 양동이 하나를 가리켜요. 터뜨리면 그 양동이가 바로 가득 차요!",
        "Una burbuja cubo señala uno de tus cubos. ¡Explótala y ese cubo se llena al instante!",
        "Uma bolha-balde aponta para um dos seus baldes. Estoure-a e ele enche na hora!",
        "Пузырь-ведро указывает на одно из твоих вёдер. Лопни его, и ведро сразу наполнится!",
        "ฟองถังจะชี้ไปที่ถังหนึ่งของคุณ ยิงให้แตกแล้วถังนั้นจะเต็มทันที!",
        "木桶泡泡指向你的一個木桶，消除它，那個木桶立刻裝滿！"]),
    371: ("hang_point", [
        "A hook holds up the bubbles around it. Land a shot beside it to break it and drop them all!",
        "挂钩撑住了周围的泡泡，把泡泡射到它旁边打掉它，让它们全部掉下来！",
        "Un crochet retient les bulles autour. Pose un tir à côté pour le casser et tout faire tomber !",
        "Ein Haken hält die Blasen ringsum. Lande daneben, dann bricht er und alles fällt!",
        "フックがまわりのバブルを支えているよ。となりに撃ってこわし、まとめて落とそう！",
        "고리가 주변 버블을 붙잡고 있어요. 옆에 쏘아 부수면 모두 떨어져요!",
        "Un gancho sujeta las burbujas de alrededor. ¡Dispara a su lado para romperlo y tirarlas todas!",
        "Um gancho segura as bolhas ao redor. Atire ao lado para quebrá-lo e derrubar tudo!",
        "Крюк держит пузыри вокруг. Попади рядом, сломай его, и все они упадут!",
        "ตะขอยึดฟองรอบ ๆ ไว้ ยิงไปข้าง ๆ เพื่อทำลายมันแล้วทุกฟองจะร่วง!",
        "掛鉤撐住了周圍的泡泡，把泡泡射到它旁邊打掉它，讓它們全部掉下來！"]),
    391: ("magic_ball", [
        "A glowing bubble holds a magic ball: pop it and the ball flies into its bucket and charges it!",
        "发光的泡泡里藏着魔法球，消除它，魔法球会飞进木桶为它充能！",
        "Une bulle lumineuse cache une boule magique : éclate-la et la boule charge son seau !",
        "Eine leuchtende Blase birgt eine Zauberkugel: Lass sie platzen, und die Kugel lädt ihren Eimer!",
        "光るバブルには魔法の玉があるよ。割ると玉がバケツに飛んでチャージ！",
        "빛나는 버블엔 마법 구슬이 있어요. 터뜨리면 구슬이 양동이로 날아가 충전해요!",
        "Una burbuja brillante guarda una bola mágica: ¡explótala y cargará su cubo!",
        "Uma bolha brilhante guarda uma bola mágica: estoure-a e ela carrega o balde!",
        "В светящемся пузыре волшебный шар: лопни его, и шар зарядит своё ведро!",
        "ฟองเรืองแสงมีลูกบอลเวทมนตร์ ยิงให้แตกแล้วลูกบอลจะบินไปชาร์จถัง!",
        "發光的泡泡裡藏著魔法球，消除它，魔法球會飛進木桶為它充能！"]),
    411: ("elf_skill", [
        "A star bubble is a gift from the elves: pop it to see its magic!",
        "星星泡泡是精灵的礼物，消除它，看看它的魔法！",
        "Une bulle étoile est un cadeau des elfes : éclate-la pour voir sa magie !",
        "Eine Sternblase ist ein Geschenk der Elfen: Lass sie platzen und sieh ihren Zauber!",
        "星のバブルは妖精からのプレゼント。割って魔法を見てみよう！",
        "별 버블은 요정의 선물이에요. 터뜨려서 마법을 확인해요!",
        "Una burbuja estrella es un regalo de los elfos: ¡explótala y verás su magia!",
        "Uma bolha-estrela é um presente dos elfos: estoure-a e veja a mágica!",
        "Звёздный пузырь — подарок эльфов: лопни его и посмотри на волшебство!",
        "ฟองดาวเป็นของขวัญจากเอลฟ์ ยิงให้แตกแล้วดูเวทมนตร์!",
        "星星泡泡是精靈的禮物，消除它，看看它的魔法！"]),
    431: ("shot_thief", [
        "Careful: a minus bubble takes 3 shots away when it pops or falls. Leave it for last!",
        "小心：减号泡泡被消除或掉落时会扣掉3次发射，最后再处理它！",
        "Attention : une bulle moins retire 3 tirs quand elle éclate ou tombe. Garde-la pour la fin !",
        "Vorsicht: Eine Minusblase nimmt dir 3 Schüsse, wenn sie platzt oder fällt. Heb sie dir auf!",
        "注意：マイナスバブルが割れたり落ちたりすると発射が3回へるよ。最後に回そう！",
        "조심: 마이너스 버블이 터지거나 떨어지면 발사가 3번 줄어요. 마지막에 처리해요!",
        "Cuidado: una burbuja menos te quita 3 disparos al estallar o caer. ¡Déjala para el final!",
        "Cuidado: uma bolha de menos tira 3 tiros quando estoura ou cai. Deixe-a por último!",
        "Осторожно: пузырь с минусом отнимает 3 выстрела, когда лопается или падает. Оставь его на потом!",
        "ระวัง: ฟองลบจะหักการยิง 3 ครั้งเมื่อแตกหรือร่วง เก็บไว้ทีหลัง!",
        "小心：減號泡泡被消除或掉落時會扣掉3次發射，最後再處理它！"]),
}
KIND_GUIDES[101] = ("cloud", [
    "Clouds hide the colour of the bubbles under them. A match beside a cloud blows it away!",
    "云朵会遮住下面泡泡的颜色，在旁边消除泡泡就能吹散云朵！",
    "Les nuages cachent la couleur des bulles. Un groupe éclaté à côté les chasse !",
    "Wolken verdecken die Farbe der Blasen darunter. Platzt daneben etwas, ziehen sie ab!",
    "くもは下のバブルの色をかくすよ。となりで割るとくもが晴れるよ！",
    "구름은 아래 버블의 색을 가려요. 옆에서 터뜨리면 구름이 걷혀요!",
    "Las nubes ocultan el color de las burbujas. ¡Un grupo que estalla al lado las despeja!",
    "As nuvens escondem a cor das bolhas. Um grupo estourado ao lado as espanta!",
    "Облака прячут цвет пузырей. Лопни пузыри рядом, и облако рассеется!",
    "เมฆบังสีของฟองข้างใต้ ยิงฟองข้าง ๆ ให้แตกเพื่อเป่าเมฆออก!",
    "雲朵會遮住下面泡泡的顏色，在旁邊消除泡泡就能吹散雲朵！"])
# A picture for each guide: the kind's disc colour and a 7 x 7 glyph drawn on it.
GLYPHS = {
    "aim": ((255, 255, 255), ["...#...", "..###..", ".#.#.#.", "...#...", "...#...", "...#...", "...#..."]),
    "chain": ((150, 150, 160), ["##...##", "#.#.#.#", "##...##", "...#...", "##...##", "#.#.#.#", "##...##"]),
    "colour_changer": ((240, 120, 200), ["#.....#", ".#...#.", "..#.#..", "...#...", "..#.#..", ".#...#.", "#.....#"]),
    "big_elf": ((120, 210, 120), [".#####.", "#######", "##.#.##", "#######", "#.###.#", "##...##", ".#####."]),
    "stone": ((130, 130, 130), [".#####.", "##.####", "###.###", "####.##", "###.###", "##.####", ".#####."]),
    "lock": ((230, 170, 0), ["..###..", ".#...#.", ".#...#.", "#######", "###.###", "###.###", "#######"]),
    "cloud": ((235, 240, 250), [".......", "..##...", ".####..", "######.", "#######", ".#####.", "......."]),
    "extra_shots": ((90, 190, 90), ["...#...", "...#...", "#######", "...#...", "...#...", ".......", "..###.."]),
    "pass_through": ((220, 230, 255), ["..###..", ".#####.", "##.#.##", "#######", "#######", "#.#.#.#", "......."]),
    "mirror": ((190, 230, 255), ["#......", ".#.....", "..#....", "...#...", "....#..", ".....#.", "......#"]),
    "soft": ((200, 255, 220), [".......", ".##.##.", "#..#..#", "#.....#", ".#...#.", "..#.#..", "...#..."]),
    "fire_lightning": ((255, 120, 0), ["....#..", "...#...", "..####.", ".####..", "...#...", "..#....", ".#....."]),
    "ice_wood": ((170, 230, 255), ["...#...", "#..#..#", ".#.#.#.", "...#...", ".#.#.#.", "#..#..#", "...#..."]),
    "dye": ((255, 120, 200), ["..###..", "..###..", "...#...", "..###..", ".#####.", ".#####.", "..###.."]),
    "spider": ((40, 40, 40), ["#..#..#", ".#.#.#.", "..###..", "#######", "..###..", ".#.#.#.", "#..#..#"]),
    "dots": ((255, 240, 150), ["...#...", "...#...", ".#####.", "#######", ".#####.", "...#...", "...#..."]),
    "spike": ((70, 70, 70), ["...#...", "#..#..#", ".#####.", "#######", ".#####.", "#..#..#", "...#..."]),
    "doors": ((0, 140, 60), ["#######", "#.....#", "#.....#", "#...#.#", "#.....#", "#.....#", "#######"]),
    "random_dye": ((255, 80, 160), ["#..#..#", ".......", "..###..", ".#####.", "#######", ".#####.", "..###.."]),
    "bucket_filler": ((255, 150, 0), ["#.....#", "#######", "#.....#", "#.....#", ".#...#.", ".#...#.", ".#####."]),
    "hang_point": ((150, 100, 50), ["...#...", "...#...", "...#...", "..#.#..", ".#...#.", ".#...#.", "..###.."]),
    "magic_ball": ((0, 230, 255), ["..###..", ".#...#.", "#..#..#", "#.###.#", "#..#..#", ".#...#.", "..###.."]),
    "elf_skill": ((120, 255, 255), ["...#...", "...#...", "#######", ".#####.", "..###..", ".##.##.", "#.....#"]),
    "shot_thief": ((130, 0, 0), [".......", ".......", ".......", "#######", ".......", ".......", "......."]),
}
for guide_level, (_, cells) in KIND_GUIDES.items():
    TEXTS[f"GuideMaxRemark{guide_level}"] = cells

# ---- templates


def button(name, pos, size, color, children):
    return node(name, pos, size, [image(color=color, touch=True), "Button"], children)


def big_panel():
    top = [
        node("GuideMaxTitle", (0, 330), (700, 100), [text("", 60, outline="#7A3B00FF")]),
        node("GuideImage", (0, 90), (592, 283), [image("Img/guide/guide_bubble_level1")]),
        node("Image", (0, -170), (720, 180), [image(color="#EBD3A5FF")], [
            node("GuideMaxRemark", None, (680, 160), [text("", 36, BROWN)])]),
        node("Image1", (0, 255), (620, 8), [image(color="#D98C3AFF")]),
        button("Close", (370, 360), (100, 100), "#D9432FFF", [node("X", None, (100, 100), [text("X", 56)])]),
        button("NextBtn2", (0, -350), (400, 130), "#3FA34DFF", [
            node("NextText", None, (380, 110), [text("", 52, outline="#1E5A14FF")])]),
    ]
    return {"about": "The big guide panel: " + ABOUT, "name": "GuideMaxUIPanel", "size": [1080, 1920],
            "components": ["CanvasGroup"], "behaviour": "GuideMaxUIPanel",
            "children": [node("mask", None, (1080, 1920), [image(color="#00000099", touch=True)]),
                         node("Panel", None, (860, 880), None, [node("Top", None, (860, 880), [image(color=CREAM)],
                                                                     top)])]}


def small_panel():
    top = [
        node("Image", (-330, 0), (54, 70), [image("Img/guide/guide_arrow")]),
        node("GuideMinRemark", (50, 0), (640, 120), [text("", 40, BROWN)]),
    ]
    return {"about": "The small guide panel: " + ABOUT, "name": "GuideMinUIPanel", "size": [1080, 1920],
            "components": [{"type": "CanvasGroup", "blocksRaycasts": False}], "behaviour": "GuideMinUIPanel",
            "children": [node("mask", None, (1080, 1920), [image(color="#00000060")]),
                         node("Panel", (0, 260), (800, 150), None, [
                             node("Top", None, (800, 150), [image(color="#FFF3D6E6")], top)])]}


def window(name, behaviour, children, panel_size):
    return {"about": "The older window " + name + ": " + ABOUT, "name": name, "size": [1080, 1920],
            "components": [{"type": "Canvas", "sortingOrder": 20}], "behaviour": behaviour,
            "children": [
                node("mask", None, (1080, 1920), [image(color="#000000A0", touch=True)]),
                node("Panel", None, panel_size,
                     [image(color="#FFF3D6FF"), {"type": "Animator", "controller": "Animator/UI/WindowPanel"}],
                     children)]}


def big_window():
    return window("GuideMaxUI", "GuideMaxUI", [
        node("GuideImage", (0, 80), (608, 308), [image("Img/guide/guide_bubble_level1")]),
        {"template": "Prefabs/UI/Common/CloseButton", "name": "CloseBtn", "position": [360, 330]},
        button("NextBtn", (0, -250), (400, 130), "#3FA34DFF", [node("NextText", None, (380, 110), [text("OK", 52)])]),
    ], (820, 780))


def small_window():
    return window("GuideMinUI", "GuideMinUI", [
        node("GuideMinRemark", None, (640, 120), [text("", 40, BROWN)]),
    ], (800, 150))


def hints():
    """The tutorial's finger over the swap control and its arrow, in the camera's space."""
    arrow_art = node("arrow", None, None, [{"type": "SpriteRenderer", "sprite": "Img/guide/guide_arrow",
                                            "size": [0.7, 0.9], "sortingOrder": 30}])
    arrow_glow = node("add3", None, None, [{"type": "SkeletonAnimation", "skeleton": "Spine/Level/guide_arrow",
                                            "animation": "idle", "loop": True, "sortingOrder": 29}])
    return {"about": "The tutorial's hints: " + ABOUT, "name": "GuideHints", "children": [
        node("GuideShouzhi", (-0.9, -5.3, -2), None, [
            "finger_slide",
            {"type": "SpriteRenderer", "sprite": "Img/Game/shouzhi", "size": [0.8, 0.8], "sortingOrder": 30}],
            active=False),
        node("GuideJiantou", (0, -1, -2), None, None, [arrow_art, arrow_glow], active=False),
    ]}


def girl():
    """The girl beside the board; the level controller finds her by name."""
    return {"about": "The girl beside the board: " + ABOUT, "name": "jlxzObj", "position": [-3.0, -4.6, -1],
            "components": [{"type": "SkeletonAnimation", "skeleton": "Spine/Level/girl", "animation": "stand B",
                            "loop": True, "size": [1.1, 1.4], "sortingOrder": 12}]}


def sweat_drop():
    return {"about": "The girl's sweat drop at five bubbles left: " + ABOUT, "name": "han",
            "components": [{"type": "SpriteRenderer", "sprite": "Img/Game/han", "size": [0.32, 0.42],
                            "sortingOrder": 14}]}


def drop_elf():
    return {"about": "A drop-spot elf: " + ABOUT, "name": "elfin_diaoluo", "size": [120, 120],
            "components": [{"type": "SkeletonAnimation", "skeleton": "Spine/Elves/elfin_diaoluo",
                            "animation": "static", "loop": False}]}


def skill_elf():
    return {"about": "The skill elf: " + ABOUT, "name": "SkillElfFly", "size": [120, 120],
            "components": [{"type": "SkeletonAnimation", "skeleton": "Spine/Elves/elfin_diaoluo",
                            "animation": "fly", "loop": True}]}


# ---- skeletons and pictures

GIRL_SKELETON = {"clips": {"stand B": 2.0, "skill A": 0.8}, "bones": {"head_1": [0.04, 0.45]},
                 "skins": ["default"], "size": [1.1, 1.4]}
ELF_SKELETON = {"clips": {"down": 0.6, "fly": 0.8, "static": 1.5, "see": 1.2, "dahaqian": 1.6, "dahu": 1.4,
                          "play": 1.5, "dance": 1.0, "worry": 1.2},
                "bones": {"head": [0, 0.2]}, "skins": ["default"], "size": [0.8, 0.8]}
ARROW_SKELETON = {"clips": {"idle": 1.0, "add3": 0.8}, "skins": ["default"], "size": [0.9, 0.9]}












# A few bubble colours for the pictures.
COLOURS = [(230, 70, 70, 255), (70, 140, 230, 255), (250, 200, 60, 255), (90, 190, 90, 255), (170, 90, 210, 255)]




# ---- writing

def write_json(path, value, compact=False):
    path.parent.mkdir(parents=True, exist_ok=True)
    body = json.dumps(value, ensure_ascii=False) if compact else json.dumps(dressed(value), indent=2, ensure_ascii=False)
    path.write_text(body + "\n", encoding="utf-8")


def write_texts():
    """The tutorial's rows, in one block at the end of the table (rewritten in place on a re-run)."""
    path = RESOURCES / "Data" / "Language.txt"
    # Rows of guide panels no level opens any more go too.
    lines = [l for l in path.read_text(encoding="utf-8").split("\n")
             if l.split("|", 1)[0] not in TEXTS and not l.startswith("GuideMaxRemark")]
    while lines and lines[-1] == "":
        lines.pop()
    rows = []
    for key, cells in TEXTS.items():
        assert len(cells) == len(LANGUAGES), key
        assert all("|" not in c and "\n" not in c for c in cells), key
        rows.append(key + "|" + "|".join(cells) + "|")
    path.write_text("\n".join(lines + rows), encoding="utf-8")


def main():
    write_json(PREFABS / "Panels" / "GuideMaxUIPanel.json", big_panel())
    write_json(PREFABS / "Panels" / "GuideMinUIPanel.json", small_panel())
    write_json(PREFABS / "UI" / "GuideMaxUI.json", big_window())
    write_json(PREFABS / "UI" / "GuideMinUI.json", small_window())
    write_json(PREFABS / "Game" / "GuideHints.json", hints())
    write_json(PREFABS / "Game" / "jlxzObj.json", girl())
    write_json(PREFABS / "Game" / "han.json", sweat_drop())
    write_json(PREFABS / "Game" / "elfin_diaoluo.json", drop_elf())
    write_json(PREFABS / "Game" / "SkillElfFly.json", skill_elf())
    spine = RESOURCES / "Spine"
    write_json(spine / "Level" / "girl.json", GIRL_SKELETON, compact=True)
    write_json(spine / "Elves" / "elfin_diaoluo.json", ELF_SKELETON, compact=True)
    write_json(spine / "Level" / "guide_arrow.json", ARROW_SKELETON, compact=True)
    write_texts()


if __name__ == "__main__":
    main()
